#pragma once

#include "containers/SliderContainer.h"

class ParameterUI;

/**
    A rotary knob for one parameter, bound like SliderContainer. It can carry
    an indicator: a dot at its upper right that flashes when a display-only
    parameter reports an event (a positive live value, which the knob takes by
    writing 0 back) and then fades. Message thread only; the kernel's values
    are accessed atomically.
*/
class KnobContainer : public SliderContainer
{
public:
    KnobContainer (Parameter* parameter, std::string name, std::vector<std::string> strings);

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void refresh() override;
    void paint (juce::Graphics& g) override;

    /** Optional event source, set by the builder before attach. */
    ParameterUI* indicator = nullptr;
    float* indicatorValue = nullptr;
    /** Brightness of the dot, 0 to 1, decaying. */
    float indicatorLevel = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobContainer)
};

/** A knob whose face shows a small waveform or curve, named by the
    look-and-feel's curveName, instead of its value text. */
class WaveformKnobContainer : public KnobContainer
{
public:
    using KnobContainer::KnobContainer;
};
