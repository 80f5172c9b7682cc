/*
 * Paints PresetButtonLookAndFeel and AppNameButtonLookAndFeel into offscreen images and checks
 * colours at chosen pixels. The fixture holds two buttons. The text button is painted by calling
 * the look-and-feel's drawing methods directly. The toggle uses the look-and-feel as its own and
 * is painted whole through paintComponent. SetUp gives both buttons fixed bounds and colours, and
 * each test changes only what its case needs.
 */
#include "../metrics/MetricsTestSupport.h"
#include "PaintTestSupport.h"
#include "lookandfeel/AppNameButtonLookAndFeel.h"

using namespace PaintTestSupport;

namespace
{
class PresetButtonLookAndFeelTest : public ReverbMetricsFixture
{
protected:
    PresetButtonLookAndFeel lookAndFeel;
    juce::TextButton button;
    juce::ToggleButton toggle;

    void SetUp() override
    {
        ReverbMetricsFixture::SetUp();
        button.setBounds (0, 0, 120, 40);
        // The expected fills come from these ids: 0x1d1d1d at rest, 0x2d2d2d when highlighted (the
        // result ColourRules::towardsWhite gives for factor 0.9259259), and the on colour when
        // pressed.
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1d1d1d));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff00b8f8));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
        toggle.setBounds (0, 0, 100, 50);
        toggle.setLookAndFeel (&lookAndFeel);
        toggle.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1d1d1d));
        toggle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff0000ff));
        // A fully transparent off-text colour is the case in which the toggle draws no outline.
        toggle.setColour (juce::TextButton::textColourOffId, juce::Colour (0x00000000));
    }

    void TearDown() override
    {
        // Detaches the toggle so it no longer points at the fixture's look-and-feel once the test
        // ends.
        toggle.setLookAndFeel (nullptr);
        ReverbMetricsFixture::TearDown();
    }

    juce::Image paintBackground (bool highlighted, bool down)
    {
        // Red is passed as the background colour only to show that it is not used; the expected
        // fills all come from the button's colour ids.
        return paintInto (120, 40, [&] (juce::Graphics& g)
                          { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, highlighted, down); });
    }
};
} // namespace

TEST_F (PresetButtonLookAndFeelTest, BackgroundUsesTheButtonColoursAndLightensWhenHighlighted)
{
    EXPECT_COLOUR_NEAR (paintBackground (false, false).getPixelAt (60, 20), juce::Colour (0xff1d1d1d));
    EXPECT_COLOUR_NEAR (paintBackground (true, false).getPixelAt (60, 20), juce::Colour (0xff2d2d2d));
    EXPECT_COLOUR_NEAR (paintBackground (true, true).getPixelAt (60, 20), juce::Colour (0xff00b8f8));
}

TEST_F (PresetButtonLookAndFeelTest, DisabledButtonKeepsItsFillButDarkensItsOutline)
{
    // The outline of thickness 2 on the bounds covers the first column completely.
    EXPECT_COLOUR_NEAR (paintBackground (false, false).getPixelAt (0, 20), juce::Colour (0xffffffff));

    juce::Component parent;
    parent.addAndMakeVisible (button);
    parent.setEnabled (false); // disabled through its parent
    const auto disabled = paintBackground (false, false);
    // 0xb6 is white scaled by 0.71428573 and truncated (255 × 0.714 = 182.1), the value
    // ColourRules::scaleChannels yields. The fill at the centre stays as it was.
    EXPECT_COLOUR_NEAR (disabled.getPixelAt (0, 20), juce::Colour (0xffb6b6b6));
    EXPECT_COLOUR_NEAR (disabled.getPixelAt (60, 20), juce::Colour (0xff1d1d1d));
    // Detaches the button again so it does not remain a child of a local component that is about
    // to go out of scope.
    parent.removeChildComponent (&button);
}

TEST_F (PresetButtonLookAndFeelTest, FontsFollowTheComponentHeight)
{
    juce::Label label;
    label.setSize (100, 30);
    // With the fixture's metrics in place, the text button font is 0.7 of the given height (40 →
    // 28) and the label font is 0.8 of the label's height (30 → 24).
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 40).getHeight(), 28.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getLabelFont (label).getHeight(), 24.0f);
    EXPECT_EQ (lookAndFeel.getLabelFont (label).getTypefaceName(), "Oswald");
}

TEST_F (PresetButtonLookAndFeelTest, ToggleIsAPillOutlinedOnlyWhenTheOffTextColourIsSet)
{
    toggle.setToggleState (true, juce::dontSendNotification);
    auto image = paintComponent (toggle);
    EXPECT_COLOUR_NEAR (image.getPixelAt (50, 1), juce::Colour (0xff0000ff)) << "no outline: the fill reaches the pill's edge";
    EXPECT_EQ (image.getPixelAt (1, 25).getAlpha(), 0) << "2 pixels free left";

    toggle.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff0000));
    image = paintComponent (toggle);
    const auto edge = image.getPixelAt (50, 1);
    EXPECT_GT (edge.getRed(), 0xc0);
    EXPECT_LT (edge.getBlue(), 0x40) << "outline 0.04 × 48 = 1.9 pixels thick";
    EXPECT_COLOUR_NEAR (image.getPixelAt (50, 5), juce::Colour (0xff0000ff));

    toggle.setButtonText ("FAVOURITES");
    EXPECT_GT (countPixelsNear (paintComponent (toggle), juce::Colours::white, 40), 10) << "white text";
}

TEST_F (PresetButtonLookAndFeelTest, ToggleNarrowerThanFourPixelsDrawsNothing)
{
    toggle.setSize (4, 20);
    toggle.setButtonText ("X");
    const auto image = paintComponent (toggle);
    // Tolerance 0 counts only fully transparent pixels, so all 4 × 20 = 80 must stay untouched,
    // text included.
    EXPECT_EQ (countPixelsNear (image, juce::Colour (0x00000000), 0), 4 * 20);
}

TEST_F (PresetButtonLookAndFeelTest, AppNameButtonAlwaysShowsProductNameAndVersion)
{
    AppNameButtonLookAndFeel appName;
    button.setSize (160, 50);
    const auto paintText = [&] (const juce::String& text)
    {
        button.setButtonText (text);
        return paintInto (160, 50, [&] (juce::Graphics& g)
                          { appName.drawButtonText (g, button, false, false); });
    };

    const auto image = paintText ("anything");
    // The image is identical for any text and for an empty one, which shows the label does not
    // come from the button's text.
    EXPECT_TRUE (sameImage (image, paintText ("")));

    const auto whiteRows = [&] (int top, int bottom)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 160; ++x)
                count += isNear (image.getPixelAt (x, y), juce::Colours::white, 40) ? 1 : 0;
        return count;
    };
    const auto accentRows = [&] (int top, int bottom)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 160; ++x)
                count += isNear (image.getPixelAt (x, y), juce::Colour (0xff00b8f8), 40) ? 1 : 0;
        return count;
    };

    // The name fills the top 0.72 of the area; the version the bottom 0.42, in the accent.
    EXPECT_GT (whiteRows (2, 30), 50);
    EXPECT_GT (accentRows (28, 48), 20);
    // Rows 2 to 26 hold no accent pixel, so the accent-coloured version stays below row 26.
    EXPECT_EQ (accentRows (2, 26), 0);
}
