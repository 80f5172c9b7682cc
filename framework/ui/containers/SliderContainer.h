#pragma once

#include "containers/CustomSlider.h"
#include "containers/LiveValueSource.h"
#include "containers/UIContainer.h"
#include "lookandfeel/SliderLookAndFeel.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A vertical fader for one parameter. The slider follows the parameter
    through a slider attachment of the parameter state (which also opens an
    undo transaction and a host gesture per drag) and shows the kernel's live
    value as a marker, polled by the editor's timer through `refresh`.
    Message thread only.
*/
class SliderContainer : public UIContainer
{
public:
    SliderContainer (Parameter* parameter, std::string name, std::vector<std::string> strings);
    ~SliderContainer() override;

    void setParameter (ParameterBase* p) override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;
    void resized() override;

    std::unique_ptr<CustomSlider> slider;
    SliderLookAndFeel lookAndFeel;
    /** The way to the kernel's live values, taken from the state's processor in attach. */
    LiveValueLink processor;
    float* liveValue = nullptr;
    bool* modulationFlag = nullptr;
    float lastLiveValue = 0.0f;

protected:
    /** Copies a changed live value into the look-and-feel and repaints (the slider part of refresh). */
    void refreshLiveValue();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderContainer)
};
