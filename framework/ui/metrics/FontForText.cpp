#include "FontForText.h"

#include "GlyphCoverage.h"
#include "MessageThreadCheck.h"
#include "SystemFontCandidates.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{
/** The typefaces asked about so far and the choices made for texts they lack glyphs for. */
class FallbackChoices
{
public:
    GlyphCoverage& coverageOf (const juce::Typeface::Ptr& typeface)
    {
        for (auto& coverage : coverages)
            if (coverage->getTypeface() == typeface.get())
                return *coverage;

        coverages.push_back (std::make_unique<GlyphCoverage> (typeface));
        return *coverages.back();
    }

    /** A typeface that draws more of the text than the base does, or null. */
    juce::Typeface::Ptr findFor (GlyphCoverage& base, const juce::String& text)
    {
        // The Unicode blocks (of 128 code points) the base lacks characters from stand for the script.
        std::vector<juce::juce_wchar> missing;
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (! base.hasGlyph (*p))
                missing.push_back (*p);

        std::sort (missing.begin(), missing.end());
        missing.erase (std::unique (missing.begin(), missing.end()), missing.end());

        std::vector<juce::juce_wchar> blocks;
        for (auto c : missing)
            if (blocks.empty() || blocks.back() != (c >> 7))
                blocks.push_back (c >> 7);

        const auto scriptKey = std::make_pair (base.getTypeface(), blocks);
        if (const auto found = byScript.find (scriptKey); found != byScript.end() && coverageOf (found->second).countMissing (text) == 0)
            return found->second;

        const auto charactersKey = std::make_pair (base.getTypeface(), missing);
        if (const auto found = byCharacters.find (charactersKey); found != byCharacters.end())
            return found->second;

        auto best = chooseFromSystem (text, base.countMissing (text));

        // The first typeface that draws a whole text of a script serves the script; a text
        // it cannot draw keeps its own choice, so two such texts never take turns asking.
        if (best != nullptr && coverageOf (best).countMissing (text) == 0 && byScript.count (scriptKey) == 0)
            byScript.emplace (scriptKey, best);
        else
            byCharacters.emplace (charactersKey, best);

        return best;
    }

private:
    juce::Typeface::Ptr chooseFromSystem (const juce::String& text, int missingInBase)
    {
        juce::Typeface::Ptr best;
        auto fewestMissing = missingInBase;

        for (const auto& candidate : findSystemFontsFor (text))
        {
            auto typeface = makeTypeface (candidate);
            if (typeface == nullptr)
                continue;

            // The system's own map may not match the face JUCE loads: ask the face itself.
            const auto missing = coverageOf (typeface).countMissing (text);
            if (missing < fewestMissing)
            {
                best = typeface;
                fewestMissing = missing;
            }

            if (missing == 0)
                break;
        }

        return best;
    }

    juce::Typeface::Ptr makeTypeface (const SystemFontCandidate& candidate)
    {
        const auto key = candidate.family + "\n" + candidate.style + "\n" + candidate.file.getFullPathName() + "\n" + juce::String (candidate.faceIndex);
        if (const auto found = made.find (key); found != made.end())
            return found->second;

        juce::Typeface::Ptr typeface;

        if (familiesKnownToJuce.isEmpty())
            familiesKnownToJuce = juce::Font::findAllTypefaceNames();

        if (familiesKnownToJuce.contains (candidate.family))
        {
            typeface = juce::Font (candidate.family, candidate.style, 10.0f).getTypefacePtr();
        }
        else if (candidate.file.existsAsFile())
        {
            // Faces JUCE does not list (font collections, .ttc) load from their bytes:
            // JUCE takes the collection's first face, which the coverage check then judges.
            juce::MemoryBlock data;
            if (candidate.file.loadFileAsData (data) && data.getSize() > 0)
                typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        }

        made.emplace (key, typeface);
        return typeface;
    }

    std::vector<std::unique_ptr<GlyphCoverage>> coverages;
    std::map<std::pair<juce::Typeface*, std::vector<juce::juce_wchar>>, juce::Typeface::Ptr> byScript, byCharacters;
    std::map<juce::String, juce::Typeface::Ptr> made;
    juce::StringArray familiesKnownToJuce;
};

FallbackChoices& getFallbackChoices()
{
    static FallbackChoices choices;
    return choices;
}
} // namespace

juce::Font fontForText (const juce::Font& font, const juce::String& text)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    const auto typeface = font.getTypefacePtr();
    if (typeface == nullptr)
        return font;

    auto& choices = getFallbackChoices();
    auto& base = choices.coverageOf (typeface);
    if (base.countMissing (text) == 0)
        return font;

    const auto fallback = choices.findFor (base, text);
    if (fallback == nullptr)
        return font;

    juce::Font result (fallback);
    result.setHeight (font.getHeight());
    return result;
}
