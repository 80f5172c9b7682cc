/*
 * Tests makeFilterResponsePath: out-of-range frequency and gain give the same path as their
 * limits, and a flat response lies along the middle and closes at the bottom. They also check that
 * shelf gain raises the left end, and that zero sizes or NaN inputs still give finite bounds.
 */
#include "views/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Compares serialised path text, so the paths must match command for command and coordinate for
// coordinate.
bool samePath (const juce::Path& a, const juce::Path& b) { return a.toString() == b.toString(); }

// Settings with filterType 5, used by every test except the NaN case.
FilterResponseSettings shelf()
{
    FilterResponseSettings settings;
    settings.filterType = 5;
    return settings;
}
} // namespace

TEST (FilterResponse, InputsAreLimitedToTheDrawnRange)
{
    // The frequency is clamped to maxDrawnFrequency above and 12 Hz below, and the gain to 24 dB.
    EXPECT_TRUE (samePath (makeFilterResponsePath (shelf(), 30000.0f, 6.0f, 200, 100), makeFilterResponsePath (shelf(), maxDrawnFrequency, 6.0f, 200, 100)));
    EXPECT_TRUE (samePath (makeFilterResponsePath (shelf(), 400.0f, 30.0f, 200, 100), makeFilterResponsePath (shelf(), 400.0f, 24.0f, 200, 100)));
    EXPECT_TRUE (samePath (makeFilterResponsePath (shelf(), 5.0f, 6.0f, 200, 100), makeFilterResponsePath (shelf(), 12.0f, 6.0f, 200, 100)));
}

TEST (FilterResponse, FlatFilterRunsAlongTheMiddleAndClosesAtTheBottom)
{
    // With 0 dB over 200x100, the top edge sits at y 50, so a point below it (75) is filled and
    // one above it (25) is not.
    const auto path = makeFilterResponsePath (shelf(), 400.0f, 0.0f, 200, 100);
    const auto bounds = path.getBounds();
    EXPECT_NEAR (bounds.getY(), 50.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ (bounds.getBottom(), 100.0f);
    EXPECT_FLOAT_EQ (bounds.getRight(), 200.0f);
    EXPECT_TRUE (path.contains (100.0f, 75.0f));
    EXPECT_FALSE (path.contains (100.0f, 25.0f));
}

TEST (FilterResponse, ShelfGainRaisesTheLowEnd)
{
    const auto path = makeFilterResponsePath (shelf(), 400.0f, 12.0f, 220, 96);
    // +12 dB of a ±24 dB axis sits a quarter of the height above the middle.
    EXPECT_TRUE (path.contains (2.0f, 48.0f - 24.0f + 2.0f));
    EXPECT_FALSE (path.contains (2.0f, 48.0f - 24.0f - 2.0f));
    // At x 215, near the right end of 220, there is no boost, so y 46, just above the middle at
    // 48, lies outside.
    EXPECT_FALSE (path.contains (215.0f, 46.0f));
}

TEST (FilterResponse, DegenerateSizesGiveFinitePaths)
{
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 0), juce::Point<int> (0, 50) })
    {
        const auto bounds = makeFilterResponsePath (shelf(), 400.0f, 6.0f, size.x, size.y).getBounds();
        EXPECT_TRUE (std::isfinite (bounds.getWidth()) && std::isfinite (bounds.getHeight()));
    }

    FilterResponseSettings lowPass;
    // Default settings with NaN frequency and gain must still give finite bounds.
    const auto bounds = makeFilterResponsePath (lowPass, std::nanf (""), std::nanf (""), 100, 50).getBounds();
    EXPECT_TRUE (std::isfinite (bounds.getHeight()));
}
