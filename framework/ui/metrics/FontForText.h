#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    The font to draw a text with (a preset, folder or pack name, or what the user types):
    `font` itself when its typeface has a glyph for every character of the text, so the
    app's own typeface draws everything it can, unchanged. Otherwise a font of the
    same height from a system typeface that has them all (fontconfig's choice on Linux,
    DirectWrite's font fallback on Windows), or the one that lacks the fewest; `font`
    again when no system typeface does better.

    The first text of a script asks the system (reads its font configuration and may load
    a font file); what it finds is kept for the process, by script and, for mixed texts no
    one face covers, by the characters missing. After that a call costs one hash look-up
    per character and allocates nothing when `font` covers the text.
    Message thread only (paint, resized, text-change callbacks); never the audio thread.
*/
juce::Font fontForText (const juce::Font& font, const juce::String& text);
