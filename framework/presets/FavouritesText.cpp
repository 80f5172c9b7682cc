/*
 * Turns a directory name and a preset name into one favourites line, and reads lines back into
 * names. A line feed is escaped, and so is a backslash that comes just before an escape letter.
 * foldedLine and matchingKey split a line with namesIn, fold each name through NameFold, and
 * rebuild the line with lineFor. They skip this work when foldsToItself finds no byte that could
 * change. splitLines and joinLines convert between a whole text and its lines.
 */
#include "FavouritesText.h"

#include "NameFold.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The escapes are ASCII, and no byte of a multi-byte UTF-8 sequence is: the
// names are worked on as bytes.
constexpr char escapeCharacter = '\\';
constexpr char lineFeedLetter = 'n';
constexpr char backslashLetter = 'b';

bool isEscapeLetter (char c) { return c == lineFeedLetter || c == backslashLetter; }

juce::String escaped (const juce::String& name)
{
    const auto* bytes = name.toRawUTF8();

    // A name with no line feed and no backslash is returned unchanged, so its line stays byte for
    // byte as older lines were written.
    if (std::strpbrk (bytes, "\n\\") == nullptr)
        return name;

    std::string text;

    for (const auto* b = bytes; *b != 0; ++b)
    {
        // For example, the name a\b becomes a\bb: its backslash precedes b, so it is written as
        // backslash-b, and unescaping gives a\b back. At the last byte, b[1] reads the terminator.
        if (*b == '\n')
            text += { escapeCharacter, lineFeedLetter };
        else if (*b == escapeCharacter && isEscapeLetter (b[1]))
            text += { escapeCharacter, backslashLetter };
        else
            text += *b;
    }

    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

juce::String unescaped (const char* begin, const char* end)
{
    // With no backslash, the bytes are the name exactly.
    if (std::find (begin, end, escapeCharacter) == end)
        return juce::String (juce::CharPointer_UTF8 (begin), juce::CharPointer_UTF8 (end));

    std::string text;

    for (const auto* b = begin; b != end; ++b)
    {
        // The b + 1 != end check keeps a trailing backslash literal and keeps the lookahead inside
        // the range.
        if (*b == escapeCharacter && b + 1 != end && isEscapeLetter (b[1]))
            text += *++b == lineFeedLetter ? '\n' : escapeCharacter;
        else
            text += *b;
    }

    return juce::String::fromUTF8 (text.data(), (int) text.size());
}
} // namespace

namespace FavouritesText
{
juce::String lineFor (const juce::String& directoryName, const juce::String& presetName)
{
    return escaped (directoryName) + "/" + escaped (presetName);
}

std::optional<std::pair<juce::String, juce::String>> namesIn (const juce::String& line)
{
    const auto* begin = line.toRawUTF8();
    const auto* end = begin + line.getNumBytesAsUTF8();
    // The first slash separates the names, since directory names hold none; any later slash
    // belongs to the preset name.
    const auto* slash = std::find (begin, end, '/');

    if (slash == end)
        return std::nullopt;

    return std::make_pair (unescaped (begin, slash), unescaped (slash + 1, end));
}

bool foldsToItself (std::string_view line)
{
    // A backslash or line feed may be an escape. Lower-case ASCII and every byte of a non-ASCII
    // character may change when folded.
    for (const auto b : line)
        if (b == escapeCharacter || b == '\n' || (b >= 'a' && b <= 'z') || (unsigned char) b >= 0x80)
            return false;

    return true;
}

juce::String foldedLine (const juce::String& line)
{
    if (foldsToItself ({ line.toRawUTF8(), line.getNumBytesAsUTF8() }))
        return line;

    const auto names = namesIn (line);
    // The folded names are escaped again by lineFor, so a line feed in a name survives folding.
    return names.has_value() ? lineFor (NameFold::toUpperCase (names->first), NameFold::toUpperCase (names->second)) : line;
}

juce::String matchingKey (const juce::String& line)
{
    if (foldsToItself ({ line.toRawUTF8(), line.getNumBytesAsUTF8() }))
        return line;

    const auto names = namesIn (line);
    return names.has_value() ? lineFor (NameFold::matchingKey (names->first), NameFold::matchingKey (names->second)) : line;
}

juce::StringArray splitLines (const juce::String& text)
{
    juce::StringArray tokens, lines;
    // No quote characters are given, so quotes are plain text. Consecutive line feeds give empty
    // tokens, which are dropped below.
    tokens.addTokens (text, "\n", {});
    lines.ensureStorageAllocated (tokens.size());

    // Not StringArray::removeEmptyStrings, which shifts the rest of the array for each empty line.
    for (auto& token : tokens)
        if (token.isNotEmpty())
            lines.add (std::move (token));

    return lines;
}

juce::String joinLines (const juce::StringArray& lines)
{
    // Built in one allocation: appending line by line goes quadratic.
    return lines.isEmpty() ? juce::String() : lines.joinIntoString ("\n") + "\n";
}
} // namespace FavouritesText
