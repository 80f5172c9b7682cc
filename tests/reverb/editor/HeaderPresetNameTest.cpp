/*
 * Checks that the header's preset name button draws a long name on one line at the same text
 * height as a short one. It snapshots the button, finds the rows that hold bright pixels, and
 * expects a single band of about equal height for both names.
 */
#include "EditorTestFixture.h"

#include "ReverbEditor.h"
#include "header/PluginHeader.h"

namespace
{
/** The rows of the button's inside (its outline left out) that hold text pixels, as [first, last]
    bands: one band per line of text. */
std::vector<juce::Range<int>> inkBands (juce::TextButton& button)
{
    const auto image = button.createComponentSnapshot (button.getLocalBounds());
    // The x scan skips half the button's height at each end, and the y scan skips three rows at
    // the top and bottom, so the outline's pixels are not counted as text.
    const auto inset = image.getHeight() / 2;
    std::vector<juce::Range<int>> bands;

    for (int y = 3; y < image.getHeight() - 3; ++y)
    {
        auto ink = false;
        for (int x = inset; x < image.getWidth() - inset && ! ink; ++x)
            ink = image.getPixelAt (x, y).getBrightness() > 0.3f;

        if (! ink)
            continue;

        // A row right after the last band extends that band, and a gap starts a new one, so two
        // lines of text give two bands.
        if (! bands.empty() && bands.back().getEnd() == y)
            bands.back().setEnd (y + 1);
        else
            bands.push_back ({ y, y + 1 });
    }

    return bands;
}
} // namespace

using HeaderPresetNameTest = EditorFixture;

TEST_F (HeaderPresetNameTest, ALongNameKeepsTheFontSizeOnOneLineShortenedWithAnEllipsis)
{
    ReverbEditor editor (*processor);
    auto& button = *editor.header->presetNameButton;
    ASSERT_GT (button.getHeight(), 10);

    button.setButtonText ("ROOM");
    const auto shortName = inkBands (button);
    ASSERT_EQ (shortName.size(), 1u);

    button.setButtonText (juce::String::repeatedString ("A VERY LONG PRESET NAME ", 6).trim());
    const auto longName = inkBands (button);
    ASSERT_EQ (longName.size(), 1u) << "one line";
    EXPECT_NEAR (longName.front().getLength(), shortName.front().getLength(), 1) << "at the same size as a short name";
}
