/*
 * Checks parseVersionNumbers, which reads up to three numbers, and isNewerVersion, which compares
 * a running version with a latest one.
 */
#include "header/VersionNumbers.h"

#include <gtest/gtest.h>

TEST (VersionNumbers, ReadsThreeNumbersAndKeepsTheRestAfterAFailure)
{
    const struct
    {
        const char* text;
        VersionNumbers expected;
    } cases[] = {
        { "1.7.0", { 1, 7, 0 } },
        { "2.0.10", { 2, 0, 10 } },
        { "1.8", { 1, 8, 0 } },
        { "", { 0, 0, 0 } },
        { "x.9.9", { 0, 0, 0 } },
        { "3-1-4", { 3, 1, 4 } },
    };

    for (const auto& c : cases)
    {
        // numbers starts zeroed, so missing parts stay zero: "1.8" gives 1.8.0, "x.9.9" reads
        // nothing, and "3-1-4" shows that dashes also separate.
        VersionNumbers numbers {};
        parseVersionNumbers (numbers, c.text);
        EXPECT_EQ (numbers, c.expected) << c.text;
    }
}

TEST (VersionNumbers, OnlyAStrictlyNewerVersionCounts)
{
    const struct
    {
        const char* latest;
        bool newer;
    } cases[] = {
        { "1.7.0", false },
        { "1.7.1", true },
        { "1.8.0", true },
        { "2.0.0", true },
        { "1.6.9", false },
        { "", false },
        { "garbage", false },
        { "1.10", true },
    };

    // Parts compare as numbers, not text: "1.10" beats "1.7.0" because 10 > 7; empty or unreadable
    // text gives 0.0.0, which is never newer.
    for (const auto& c : cases)
        EXPECT_EQ (isNewerVersion ("1.7.0", c.latest), c.newer) << c.latest;
}
