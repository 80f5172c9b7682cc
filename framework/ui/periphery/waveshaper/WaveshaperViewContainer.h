#pragma once

#include "containers/UIContainer.h"
#include "periphery/waveshaper/WaveshaperWindow.h"

#include <memory>
#include <string>

class Parameter;

/**
    Hosts a waveshaper window alone; the window edits its two parameters
    itself (vertical and horizontal, both or neither). Not polled: the window
    repaints on its own paint calls. Message thread only.
*/
class WaveshaperViewContainer : public UIContainer
{
public:
    /** vertical and horizontal: the window's parameters, both given or both null. */
    WaveshaperViewContainer (Parameter* parameter, std::string name, Parameter* vertical = nullptr, Parameter* horizontal = nullptr);
    ~WaveshaperViewContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void resized() override;

    std::unique_ptr<WaveshaperWindow> window;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveshaperViewContainer)
};
