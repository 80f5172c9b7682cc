#pragma once

// Preset names that a text format can trip over, for tests of every place a
// name is written and read back (favourites, host state, settings). Each is
// a name as a preset file's name gives it, before the lists upper-case it;
// all are valid file names on Linux, some not on Windows or macOS.

#include <juce_core/juce_core.h>

#include <vector>

struct PresetNameCase
{
    const char* what;
    juce::String name;
};

inline std::vector<PresetNameCase> presetNameTable()
{
    const auto utf8 = [] (const char* text)
    { return juce::String (juce::CharPointer_UTF8 (text)); };

    return {
        { "plain", "Hall" },
        { "a double quote", "12\" Plate" },
        { "quoted words", "\"Big\" Hall" },
        { "single quotes", "Rock 'n' Roll" },
        { "a line feed", "Two\nLines" },
        { "a line feed at the end", "Ends in a line feed\n" },
        { "a carriage return", "Two\rLines" },
        { "CR LF", "Two\r\nLines" },
        { "a tab", "Tab\tStop" },
        { "a backslash", "Back\\Slash" },
        { "two backslashes", "Back\\\\Slash" },
        { "a backslash before n", "Back\\nslash" },
        { "a backslash before b", "Back\\bslash" },
        { "a backslash at the end", "Ends in \\" },
        { "a backslash before a line feed", "Back\\\nSlash" },
        { "commas", "Hall, Large, Dark" },
        { "separators of other formats", "A=1; B=2 | C: #3" },
        { "XML markup", "<Hall> & \"Room\" ]]> &#10; &amp;" },
        { "leading and trailing spaces", "  Spaced  " },
        { "spaces only", "   " },
        { "a trailing dot", "Hall." },
        { "a leading tilde", "~Lush Hall~" },
        { "a percent sign", "100% Wet" },
        { "non-ASCII", utf8 ("Kathedrale Gr\xc3\xb6\xc3\x9f\x65 \xc3\xa9t\xc3\xa9") },
        { "CJK and an emoji", utf8 ("\xe5\xa4\xa7\xe8\x81\x96\xe5\xa0\x82 \xf0\x9f\x8e\xb9") },
        { "very long", juce::String::repeatedString ("Long ", 48) + "Hall" }, // 244 bytes, the file name 250
        { "lower case", "shared" },
        { "mixed case", "Shared" },
    };
}
