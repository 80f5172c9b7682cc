#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/**
    One wing of a firefly, filled from a fixed outline in a 1000 × 1000
    design box: 0 and 1 are the upper wings, 2 and 3 the lower ones; 0 and 2
    are mirrored. Its brightness pulses with time: every channel × 1 / (2 −
    cos (sqrt (time))). The host container sets the fields and the bounds.
    Message thread only.
*/
class FireflyWing : public juce::Component
{
public:
    explicit FireflyWing (std::int32_t index) : wingIndex (index) {}

    void paint (juce::Graphics& g) override;

    /** The wing's outline placed in a w × h area. */
    juce::Path makeOutline (float w, float h) const;
    /** The fill colour at the current time and colour choice. */
    juce::Colour getFillColour() const;

    std::int32_t wingIndex;
    float time = 0.0f;
    bool alternateColour = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FireflyWing)
};
