/*
 * Builds display captions: upperCaseCaption changes only the bytes 'a' to 'z' to capitals, and
 * captionFromIdentifier puts a blank before each capital after the first byte, then upper-cases
 * the result.
 */
#include "containers/CaptionText.h"

namespace
{
bool isAsciiUpper (char c) { return c >= 'A' && c <= 'Z'; }

char toAsciiUpper (char c) { return (c >= 'a' && c <= 'z') ? static_cast<char> (c - 'a' + 'A') : c; }
} // namespace

std::string upperCaseCaption (const std::string& text)
{
    std::string result (text);

    for (auto& c : result)
        c = toAsciiUpper (c);

    return result;
}

std::string captionFromIdentifier (const std::string& identifier)
{
    std::string spaced;
    spaced.reserve (identifier.size() * 2);

    for (size_t i = 0; i < identifier.size(); ++i)
    {
        // Skipping index 0 keeps a leading capital from giving a leading blank.
        if (i > 0 && isAsciiUpper (identifier[i]))
            spaced.push_back (' ');

        spaced.push_back (identifier[i]);
    }

    return upperCaseCaption (spaced);
}
