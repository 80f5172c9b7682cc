/*
 * Checks ComboBoxLookAndFeel on its own: how many columns a popup gets, item fill colours, the
 * drawing of separator and submenu items, fixed font heights, the popup background, and that a
 * closed box paints nothing. paintItem renders one active 120 by 30 popup item into an image so
 * that its pixels can be sampled.
 */
#include "periphery/dropdown/ComboBoxLookAndFeel.h"
#include "../../lookandfeel/PaintTestSupport.h"
#include "../../metrics/MetricsTestSupport.h"

namespace
{
class ComboBoxLookAndFeelTest : public ReverbMetricsFixture
{
protected:
    // The item is always active and has text and a shortcut. A null textColour leaves the fill to
    // the accent.
    juce::Image paintItem (bool separator, bool highlighted, bool ticked, bool subMenu, const juce::Colour* textColour = nullptr)
    {
        return PaintTestSupport::paintInto (120, 30, [&] (juce::Graphics& g)
                                            { lookAndFeel.drawPopupMenuItem (g, { 0, 0, 120, 30 }, separator, true, highlighted, ticked, subMenu, "Item", "Ctrl+X", nullptr, textColour); });
    }

    ComboBoxLookAndFeel lookAndFeel;
};
} // namespace

TEST_F (ComboBoxLookAndFeelTest, PopupGetsOneMoreColumnForEveryTwentyItems)
{
    // The column count is itemCount / 20 + 1 in integer division: 19 gives 1, 20 gives 2, and 45
    // gives 3.
    const std::pair<int, int> cases[] = { { 1, 1 }, { 19, 1 }, { 20, 2 }, { 39, 2 }, { 45, 3 } };

    for (const auto& [itemCount, columns] : cases)
    {
        // A fresh box per case keeps the item counts from piling up; the label is there only
        // because the call needs one.
        juce::ComboBox box;
        juce::Label label;

        for (int i = 0; i < itemCount; ++i)
            box.addItem ("Item " + juce::String (i), i + 1);

        EXPECT_EQ (lookAndFeel.getOptionsForComboBoxPopupMenu (box, label).getMinimumNumColumns(), columns) << itemCount << " items";
    }
}

TEST_F (ComboBoxLookAndFeelTest, ItemFillFollowsTickAndHighlight)
{
    const juce::Colour accent (0xff00b8f8);
    // Ticked keeps the colour, highlighted moves it towards white, any other is halved; alpha 0xb2 always.
    EXPECT_EQ (ComboBoxLookAndFeel::itemFill (accent, false, true), juce::Colour (0xb200b8f8));
    // The second flag is the highlight and the third the tick, and a tick wins over a highlight.
    EXPECT_EQ (ComboBoxLookAndFeel::itemFill (accent, true, true), juce::Colour (0xb200b8f8));
    EXPECT_EQ (ComboBoxLookAndFeel::itemFill (accent, true, false), juce::Colour (0xb22ac3f9));
    // Halving 0xb8 and 0xf8 gives 0x5c and 0x7c.
    EXPECT_EQ (ComboBoxLookAndFeel::itemFill (accent, false, false), juce::Colour (0xb2005c7c));

    const juce::Colour own (0xffff0000);
    // A ticked item with its own colour is filled with that colour, at the same alpha of 0xb2.
    auto image = paintItem (false, false, true, false, &own);
    EXPECT_COLOUR_NEAR (image.getPixelAt (2, 2), juce::Colour (0xb2ff0000));
    image = paintItem (false, false, false, false);
    EXPECT_COLOUR_NEAR (image.getPixelAt (2, 2), juce::Colour (0xb2005c7c));
}

TEST_F (ComboBoxLookAndFeelTest, SeparatorAndSubMenuItemsDrawLikeOrdinaryItems)
{
    const auto ordinary = paintItem (false, true, false, false);
    // The separator and submenu flags change no pixel, and the whitish pixels show that the text
    // is drawn.
    EXPECT_TRUE (PaintTestSupport::sameImage (paintItem (true, true, false, true), ordinary));
    EXPECT_GT (PaintTestSupport::countPixels (ordinary, PaintTestSupport::isWhitish), 0) << "the item text";
}

TEST_F (ComboBoxLookAndFeelTest, FontsHaveFixedHeightsWhateverTheEditorSize)
{
    // An editor width of 495 leaves all three heights unchanged.
    useReverbDesignAt (495.0f);
    juce::ComboBox box;

    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (box).getHeight(), 20.0f);
    lookAndFeel.largePopupFont = true;
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 46.0f);
}

TEST_F (ComboBoxLookAndFeelTest, BackgroundIsDarkWithAFadingGradientOfTheMenuColour)
{
    lookAndFeel.menuColour = juce::Colour (0xffff0000);
    const auto image = PaintTestSupport::paintInto (40, 100, [this] (juce::Graphics& g)
                                                    { lookAndFeel.drawPopupMenuBackground (g, 40, 100); });

    const auto top = image.getPixelAt (20, 0);
    const auto bottom = image.getPixelAt (20, 99);
    EXPECT_EQ (top.getAlpha(), 255);
    // The top red is the base of 29 blended towards 255 with weight 0x40, about 85. At the bottom
    // the weight is 0x0d, giving about 40 red and 27 green.
    EXPECT_NEAR (top.getRed(), 29 + (255 - 29) * 0x40 / 255, 3);
    EXPECT_NEAR (bottom.getRed(), 29 + (255 - 29) * 0x0d / 255, 3);
    EXPECT_NEAR (bottom.getGreen(), 29 - 29 * 0x0d / 255, 2);
}

TEST_F (ComboBoxLookAndFeelTest, ClosedBoxDrawsNothing)
{
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.addItem ("Item", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setBounds (0, 0, 100, 24);

    // The box has a selected item, yet no pixel gets any alpha.
    const auto image = PaintTestSupport::paintComponent (box);
    EXPECT_EQ (PaintTestSupport::countPixels (image, [] (juce::Colour c)
                                              { return c.getAlpha() > 0; }),
               0);
    // Gives the box back its default look and feel before it is destroyed.
    box.setLookAndFeel (nullptr);
}
