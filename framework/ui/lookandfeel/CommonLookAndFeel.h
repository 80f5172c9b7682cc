#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Parameter;

/**
    Base of the look-and-feels that parameter controls install on their JUCE
    widgets. Draws nothing itself (every method is LookAndFeel_V4's); it carries
    the values the owning container pushes in. The owner writes the fields
    directly and repaints its widgets. Message thread only.
*/
class CommonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr juce::uint32 defaultAccentColour = 0xff00b8f8;

    CommonLookAndFeel() = default;
    ~CommonLookAndFeel() override;

    /** Fills, outlines and values; the owning container writes its own accent colour here. */
    juce::Colour accentColour { defaultAccentColour };
    /** Source of value texts (non-owning, may be null). */
    Parameter* parameter = nullptr;
    /** The owning container's dimmed state. */
    bool dimmed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommonLookAndFeel)
};
