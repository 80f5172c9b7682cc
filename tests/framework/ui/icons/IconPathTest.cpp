/*
 * Checks the icon paths by their geometry. Each IconPath subclass builds a path for a box of given
 * size, and the tests read its bounds, count closed sub-paths, test points for containment or
 * stroke the path into an image. Two helpers walk the path's elements with juce::Path::Iterator.
 */
#include "icons/IconPath.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** True when the path's last element closes its sub-path. */
bool endsClosed (const juce::Path& path)
{
    // The flag is overwritten at each element, so only the last element decides: a path ending in
    // a line gives false even if earlier sub-paths closed.
    auto closed = false;
    for (juce::Path::Iterator it (path); it.next();)
        closed = it.elementType == juce::Path::Iterator::closePath;
    return closed;
}

int countClosedSubPaths (const juce::Path& path)
{
    int count = 0;
    for (juce::Path::Iterator it (path); it.next();)
        count += it.elementType == juce::Path::Iterator::closePath ? 1 : 0;
    return count;
}
} // namespace

TEST (IconPath, EveryIconForAHundredPixelBoxLiesInsideIt)
{
    std::unique_ptr<IconPath> icons[] = { std::make_unique<UndoPath>(), std::make_unique<DicePath>(), std::make_unique<WebUrlPath>(), std::make_unique<PresetPackPath>(), std::make_unique<StarPath>() };

    for (auto& icon : icons)
    {
        const auto path = icon->createPath (0.0f, 0.0f, 100.0f, 100.0f);
        EXPECT_FALSE (path.isEmpty());
        EXPECT_TRUE (path.isUsingNonZeroWinding());
        EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f).contains (path.getBounds())) << path.getBounds().toString();
        // Building at (40, 40) must give the same path as at (0, 0), because only width and height
        // shape the icon.
        EXPECT_EQ (icon->createPath (40.0f, 40.0f, 100.0f, 100.0f).toString(), path.toString()) << "x and y are not used";
    }
}

TEST (IconPath, UndoArrowSpansItsBoxProportions)
{
    // The arrow spans x 30..70 and y 24..70 of a 100 px box.
    const auto bounds = UndoPath().createPath (0.0f, 0.0f, 100.0f, 100.0f).getBounds();
    EXPECT_NEAR (bounds.getX(), 30.0f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 70.0f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 24.0f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 70.0f, 0.01f);
}

TEST (IconPath, StarUsesOnlyTheHeightAndPointsUp)
{
    // In a 200 × 100 box the star stays inside the left 100 × 100 square, so width is ignored. Its
    // top point sits 15 px down.
    const auto bounds = StarPath().createPath (0.0f, 0.0f, 200.0f, 100.0f).getBounds();
    EXPECT_TRUE (juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f).contains (bounds));
    EXPECT_NEAR (bounds.getY(), 15.0f, 0.01f) << "first point straight up at the outer radius";
}

TEST (IconPath, FolderIsClosedWhileLinkAndUndoStemAreOpenStrokes)
{
    EXPECT_TRUE (endsClosed (PresetPackPath().createPath (0, 0, 100, 100)));
    EXPECT_EQ (countClosedSubPaths (WebUrlPath().createPath (0, 0, 100, 100)), 0);

    const auto undo = UndoPath().createPath (0, 0, 100, 100);
    // The arrow head is the one closed sub-path, and the stem after it stays open.
    EXPECT_EQ (countClosedSubPaths (undo), 1) << "only the arrow head is closed";
    EXPECT_FALSE (endsClosed (undo));

    // The folder's tab: the body's top right of the middle is 0.08 H lower.
    const auto folder = PresetPackPath().createPath (0, 0, 100, 100);
    // (25, 28) lies in the tab, (75, 28) above the body's lower top edge, and (75, 40) in the
    // body.
    EXPECT_TRUE (folder.contains (25.0f, 28.0f));
    EXPECT_FALSE (folder.contains (75.0f, 28.0f));
    EXPECT_TRUE (folder.contains (75.0f, 40.0f));
}

TEST (IconPath, DiceHasItsFiveDotsOnTheDiagonalsAndCentre)
{
    const auto dice = DicePath().createPath (0, 0, 100, 100);
    // The dice spans 64 px of the 100 px box.
    EXPECT_NEAR (dice.getBounds().getWidth(), 64.0f, 0.01f);

    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.strokePath (dice, juce::PathStrokeType (1.0f));
    }
    for (auto p : { juce::Point<int> (50, 48), juce::Point<int> (34, 32), juce::Point<int> (34, 64), juce::Point<int> (66, 32), juce::Point<int> (66, 64) })
        EXPECT_GT (image.getPixelAt (p.x, p.y).getAlpha(), 0x40) << p.toString();
    // (42, 42) lies between the centre dot and the top-left dot, where no stroke passes.
    EXPECT_EQ (image.getPixelAt (42, 42).getAlpha(), 0);
}
