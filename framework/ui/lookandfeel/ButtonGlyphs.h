#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The small named glyphs a toggle button can show instead of its text:
    oscillator shapes ("sin", "tri", "saw", "isaw", "sqr", "rand"), filter
    shapes ("lowpass", "hipass", "bandpass", "notch", "lowshelf"), envelope
    shapes ("stop", "rampUpAndDown", "rampDown", "rampUp") and routing diagrams
    ("serial", "parallel2", "parallel4", "forward", "forward/forward",
    "forward/backward").
*/
namespace ButtonGlyphs
{
/** Adds the glyph named by `name` for a box of the given size, measured from
        the button's top-left corner. Lines go into `lines` (the caller strokes
        them); dots and arrow heads are filled at once with g's current fill.
        @param strokeWidth  the line width the caller strokes with (arrows stop short by it)
        @returns false, drawing nothing, when the name matches no glyph. */
bool addNamedGlyph (juce::Graphics& g, const juce::String& name, float boxWidth, float boxHeight, float strokeWidth, juce::Path& lines);
} // namespace ButtonGlyphs
