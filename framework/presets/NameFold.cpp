#include "NameFold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace
{
/** Every step-th character from first to last upper-cases to itself + delta. */
struct UpperCaseRun
{
    uint32_t first, last, step;
    int32_t delta;
};

constexpr UpperCaseRun upperCaseRuns[] = {
#include "UpperCaseTable.inc"
};

constexpr juce::juce_wchar dottedCapitalI = 0x130;

/** Whether the text holds a lower-case ASCII letter or any non-ASCII
    character, read from its UTF-8 bytes: most names need no copy. */
bool mayChange (const juce::String& text)
{
    for (const auto* b = text.toRawUTF8(); *b != 0; ++b)
        if ((*b >= 'a' && *b <= 'z') || (unsigned char) *b >= 0x80)
            return true;

    return false;
}

juce::String fold (const juce::String& text, bool dottedIAsI)
{
    if (! mayChange (text))
        return text;

    // Gathered as code points and turned into a string once: appending to a juce::String
    // character by character finds its end each time, quadratic in a long (hostile) name.
    std::vector<juce::juce_wchar> characters;
    characters.reserve ((size_t) text.length() + 1);

    for (auto character : text)
    {
        const auto upper = NameFold::toUpperCase (character);
        characters.push_back (dottedIAsI && upper == dottedCapitalI ? (juce::juce_wchar) 'I' : upper);
    }

    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}
} // namespace

namespace NameFold
{
juce::juce_wchar toUpperCase (juce::juce_wchar character) noexcept
{
    const auto code = (uint32_t) character;

    if (code < 0x80)
        return code >= 'a' && code <= 'z' ? character - ('a' - 'A') : character;

    // The last run that starts at or before the character.
    const auto after = std::upper_bound (std::begin (upperCaseRuns), std::end (upperCaseRuns), code, [] (uint32_t c, const UpperCaseRun& run)
                                         { return c < run.first; });

    if (after == std::begin (upperCaseRuns))
        return character;

    const auto& run = *std::prev (after);

    if (code > run.last || (code - run.first) % run.step != 0)
        return character;

    return (juce::juce_wchar) ((int32_t) code + run.delta);
}

juce::String toUpperCase (const juce::String& text)
{
    return fold (text, false);
}

juce::String matchingKey (const juce::String& text)
{
    return fold (text, true);
}
} // namespace NameFold
