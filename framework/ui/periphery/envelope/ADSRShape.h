#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The drawn attack-decay-sustain-release envelope of four normalised
    values (0..1), laid over the envelope's sliders. It never takes the
    mouse, so the sliders beneath are dragged directly. Message thread. */
class ADSRShape : public juce::Component
{
public:
    ADSRShape() { setInterceptsMouseClicks (false, false); }

    /** The closed outline for the values in a w × h area. */
    static juce::Path makeShape (float attack, float decay, float sustain, float release, float w, float h);

    void paint (juce::Graphics&) override;

    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 0.0f;
    float release = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ADSRShape)
};
