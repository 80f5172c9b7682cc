#include "StrictUtf8.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
bool isStrict (const std::string& bytes) { return isStrictUtf8 (bytes.data(), bytes.size()); }
} // namespace

TEST (StrictUtf8, TakesShortestFormsAndRefusesEverythingElse)
{
    const std::pair<const char*, bool> cases[] = {
        { "", true },
        { "Plate.rbprs", true },
        { "\xc2\x80", true }, // U+0080, the first two-byte character
        { "\xdf\xbf", true }, // U+07FF
        { "\xe0\xa0\x80", true }, // U+0800
        { "\xed\x9f\xbf", true }, // U+D7FF, just below the surrogates
        { "\xee\x80\x80", true }, // U+E000, just above them
        { "\xef\xbf\xbf", true }, // U+FFFF
        { "\xf0\x90\x80\x80", true }, // U+10000
        { "\xf4\x8f\xbf\xbf", true }, // U+10FFFF, the last character
        { "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x8e\xb9", true },
        { "\xc0\xaf", false }, // "/" in two bytes
        { "\xc1\xbf", false },
        { "\xe0\x80\xaf", false }, // "/" in three bytes
        { "\xe0\x9f\xbf", false }, // U+07FF in three bytes
        { "\xf0\x80\x80\xaf", false }, // "/" in four bytes
        { "\xf0\x8f\xbf\xbf", false }, // U+FFFF in four bytes
        { "\xed\xa0\x80", false }, // a surrogate
        { "\xed\xbf\xbf", false },
        { "\xf4\x90\x80\x80", false }, // past U+10FFFF
        { "\xf5\x80\x80\x80", false },
        { "\xf8\x88\x80\x80\x80", false }, // five bytes
        { "\xff", false },
        { "\x80", false }, // a continuation byte without its lead
        { "a\xbf", false },
        { "\xe2\x82", false }, // cut short
        { "\xf0\x9f\x8e", false },
        { "\xe2\x28\xa1", false }, // a lead followed by no continuation byte
    };

    for (const auto& [bytes, strict] : cases)
        EXPECT_EQ (isStrict (bytes), strict) << juce::String::toHexString (bytes, (int) std::string (bytes).size());

    EXPECT_FALSE (isStrict (std::string ("a\0b", 3))) << "a zero byte";
    EXPECT_TRUE (isStrictUtf8 (nullptr, 0));
}

TEST (StrictUtf8, RefusesWhatJucesOwnCheckLetsThrough)
{
    // The name that made juce::String write past its buffer: 60 four-byte forms of "/".
    std::string overlong;

    for (int i = 0; i < 60; ++i)
        overlong += "\xf0\x80\x80\xaf";

    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (overlong.data(), (int) overlong.size()))
        << "JUCE now refuses overlong forms itself";
    EXPECT_FALSE (isStrict (overlong));
}
