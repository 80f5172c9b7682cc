#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** The strip under a curve-sequencer step that shows the step's curve mode
    as a glyph. `mode` may be written from a parameter listener on any
    thread; painting runs on the message thread. */
class CurveSequencerStepFooter : public juce::Component
{
public:
    CurveSequencerStepFooter();

    /** The glyph of a mode (0 to 4) inside a footer of the given size; empty for other modes. */
    static juce::Path makeModeGlyph (int mode, float width, float height);

    void paint (juce::Graphics&) override;

    std::atomic<int> mode { 0 };
    juce::Colour colour { 0xff00b8f8 };
    bool dimmed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerStepFooter)
};
