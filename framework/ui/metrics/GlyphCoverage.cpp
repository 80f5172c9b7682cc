#include "GlyphCoverage.h"

namespace
{
// A noncharacter: no font maps it, so every face answers it with its missing glyph.
constexpr juce::juce_wchar unmappedCodePoint = 0x10ffff;

/** Characters that draw nothing even when a face has them: spaces, controls and format
    characters (soft hyphen, zero-width marks, directional marks, variation selectors). */
bool drawsNothing (juce::juce_wchar c)
{
    return c < 0x20 || juce::CharacterFunctions::isWhitespace (c) || c == 0xad || (c >= 0x200b && c <= 0x200f)
           || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff;
}
} // namespace

GlyphCoverage::GlyphCoverage (juce::Typeface::Ptr typefaceToCheck)
    : typeface (std::move (typefaceToCheck))
{
    if (typeface != nullptr)
    {
        missingGlyph = glyphOf (unmappedCodePoint);
        missingGlyphOutline = outlineOf (missingGlyph);
    }
}

bool GlyphCoverage::hasGlyph (juce::juce_wchar character)
{
    if (const auto found = known.find (character); found != known.end())
        return found->second;

    auto has = false;

    if (typeface != nullptr)
    {
        // Glyph numbers tell on Windows; on Linux they are the characters themselves and
        // a missing one comes back as the face's missing-glyph outline.
        const auto glyph = glyphOf (character);
        const auto outline = outlineOf (glyph);
        has = glyph != missingGlyph
              && (missingGlyphOutline.isEmpty() || outline != missingGlyphOutline)
              && (! outline.isEmpty() || drawsNothing (character));
    }

    known.emplace (character, has);
    return has;
}

int GlyphCoverage::countMissing (const juce::String& text)
{
    int missing = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        missing += hasGlyph (*p) ? 0 : 1;
    return missing;
}

int GlyphCoverage::glyphOf (juce::juce_wchar character) const
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface->getGlyphPositions (juce::String::charToString (character), glyphs, offsets);
    return glyphs.isEmpty() ? -1 : glyphs.getFirst();
}

juce::Path GlyphCoverage::outlineOf (int glyph) const
{
    juce::Path outline;
    if (glyph >= 0)
        typeface->getOutlineForGlyph (glyph, outline);
    return outline;
}
