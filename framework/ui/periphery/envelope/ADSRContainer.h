#pragma once

#include "containers/SliderContainer.h"
#include "containers/UIContainer.h"
#include "periphery/envelope/ADSRShape.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    An envelope editor: one vertical slider per parameter (the first
    parameter followed by the extras), side by side, with the envelope's
    shape over the first four (attack, decay, sustain, release). The shape
    follows the four sliders' positions through their value-change
    callbacks, which the slider attachments also fire for host changes.
    Sliders after the fourth stand to the right, narrower, with their own
    captions. Message thread only.
*/
class ADSRContainer : public UIContainer
{
public:
    ADSRContainer (Parameter* firstParameter, std::vector<Parameter*> extraParameters, std::string name);
    ~ADSRContainer() override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void refresh() override;

    /** Copies the first four sliders' positions into the shape and repaints it. */
    void updateShape();

    std::vector<Parameter*> parameters;
    std::vector<std::unique_ptr<SliderContainer>> sliders;
    std::unique_ptr<ADSRShape> shape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ADSRContainer)
};
