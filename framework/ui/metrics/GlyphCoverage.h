#pragma once

#include <juce_graphics/juce_graphics.h>

#include <unordered_map>

/**
    Which characters a typeface has glyphs of its own for. A character the face lacks is
    drawn with the face's missing-glyph shape (a box, through FreeType on Linux and
    DirectWrite on Windows) or with nothing (GDI): both are told apart from real glyphs
    by comparing with what the face gives for a code point no font maps (U+10FFFF).

    Each character is looked up once (glyph loading may read the font file) and the
    answer kept, so later checks are a hash look-up and allocate nothing.
    Message thread only, like the typeface it asks.
*/
class GlyphCoverage
{
public:
    explicit GlyphCoverage (juce::Typeface::Ptr typefaceToCheck);

    bool hasGlyph (juce::juce_wchar character);

    /** The characters of the text (repeats counted) the face has no glyph for. */
    int countMissing (const juce::String& text);

    juce::Typeface* getTypeface() const noexcept { return typeface.get(); }

private:
    int glyphOf (juce::juce_wchar character) const;
    juce::Path outlineOf (int glyph) const;

    juce::Typeface::Ptr typeface;
    int missingGlyph = -1;
    juce::Path missingGlyphOutline;
    std::unordered_map<juce::juce_wchar, bool> known;

    JUCE_DECLARE_NON_COPYABLE (GlyphCoverage)
};
