/*
 * Paints buttons with ButtonLookAndFeel and checks pixels: a text button's pill background, toggle
 * fills and outlines, text shortening, custom colours and gradient, and glyphs drawn in place of
 * text. The fixture installs the look and feel on one toggle and one text button and removes it in
 * TearDown. Each test switches the look and feel's public flags and repaints through paintToggle
 * or paintBackground. Colours are compared within a tolerance, and whole images with sameImage
 * where only equality matters.
 */
#include "lookandfeel/ButtonLookAndFeel.h"
#include "../metrics/MetricsTestSupport.h"
#include "PaintTestSupport.h"

using namespace PaintTestSupport;

namespace
{
// The accent colour, which fills on toggles and unpressed text buttons.
constexpr juce::uint32 accent = 0xff00b8f8;

class ButtonLookAndFeelTest : public ReverbMetricsFixture
{
protected:
    // Declared before the buttons, so it is destroyed after them. TearDown still detaches it
    // first.
    ButtonLookAndFeel lookAndFeel;
    juce::ToggleButton toggle;
    juce::TextButton textButton;

    void SetUp() override
    {
        ReverbMetricsFixture::SetUp();
        toggle.setLookAndFeel (&lookAndFeel);
        toggle.setBounds (0, 0, 100, 100);
        textButton.setLookAndFeel (&lookAndFeel);
        textButton.setBounds (0, 0, 120, 40);
    }

    void TearDown() override
    {
        toggle.setLookAndFeel (nullptr);
        textButton.setLookAndFeel (nullptr);
        ReverbMetricsFixture::TearDown();
    }

    juce::Image paintToggle (const juce::String& text, bool on)
    {
        toggle.setButtonText (text);
        // dontSendNotification changes the state without calling listeners.
        toggle.setToggleState (on, juce::dontSendNotification);
        return paintComponent (toggle);
    }

    juce::Image paintBackground (bool highlighted, bool down)
    {
        // The red passed here never shows in the results: the expected fills are the accent, white
        // or their dimmed forms.
        return paintInto (120, 40, [&] (juce::Graphics& g)
                          { lookAndFeel.drawButtonBackground (g, textButton, juce::Colours::red, highlighted, down); });
    }
};
} // namespace

TEST_F (ButtonLookAndFeelTest, TextButtonIsAPillInTheAccentWhiteWhenPressedAndDimmedToAlpha66)
{
    struct Case
    {
        bool highlighted, down, dimmed;
        juce::uint32 expected;
    };

    // Highlighted lightens the accent and down turns it white. Dimmed keeps the colour at alpha
    // 0x66, which is 102 of 255, or 40 %.
    for (const auto& c : { Case { false, false, false, accent },
                           Case { true, false, false, 0xff48ccfa },
                           Case { true, true, false, 0xffffffff },
                           Case { false, true, true, 0x66ffffff },
                           Case { false, false, true, 0x6600b8f8 } })
    {
        SCOPED_TRACE (juce::String (c.highlighted ? "highlighted " : "") + (c.down ? "down " : "") + (c.dimmed ? "dimmed" : ""));
        lookAndFeel.dimmed = c.dimmed;
        const auto image = paintBackground (c.highlighted, c.down);

        EXPECT_COLOUR_NEAR (image.getPixelAt (60, 20), juce::Colour (c.expected));
        // The corner pixel lies outside a pill whose end radius is half the 40 px height.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "corners are rounded by half the height";
    }
}

TEST_F (ButtonLookAndFeelTest, TextButtonTextIsBlackAndLargeFontFollowsTheHeight)
{
    textButton.setButtonText ("SAVE");
    const auto image = paintComponent (textButton);
    EXPECT_GT (countPixels (image, isDark), 10);

    EXPECT_NEAR (lookAndFeel.getTextButtonFont (textButton, 40).getHeight(), getAppFont().getHeight(), 1.0e-4f);
    lookAndFeel.largeFont = true;
    // With largeFont set, a 40 px button gets a 36 px font.
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (textButton, 40).getHeight(), 36.0f);
}

TEST_F (ButtonLookAndFeelTest, EmptyToggleTextShowsOnOrOffInBlackOnFillOrAccentInsideOutline)
{
    // Empty text paints the same as ON when the toggle is on and OFF when it is off.
    EXPECT_TRUE (sameImage (paintToggle ({}, true), paintToggle ("ON", true)));
    EXPECT_TRUE (sameImage (paintToggle ({}, false), paintToggle ("OFF", false)));

    const auto on = paintToggle ({}, true);
    EXPECT_COLOUR_NEAR (on.getPixelAt (3, 3), juce::Colour (accent));
    EXPECT_GT (countPixels (on, isDark), 10) << "black text";

    const auto off = paintToggle ({}, false);
    EXPECT_EQ (off.getPixelAt (3, 3).getAlpha(), 0) << "an off toggle is not filled";
    // (3, 3) lies inside the box, and (50, 0) lies on its top edge, where the outline runs.
    EXPECT_GT (off.getPixelAt (50, 0).getAlpha(), 0) << "but outlined";
    EXPECT_EQ (countPixels (off, isDark), 0);
    const auto insideOutline = off.getClippedImage ({ 3, 3, 94, 94 });
    // Accent text shows as pixels with strong blue and little red inside the outline.
    EXPECT_GT (countPixels (insideOutline, [] (juce::Colour c)
                            { return c.getAlpha() > 100 && c.getBlue() > 150 && c.getRed() < 60; }),
               10)
        << "accent text";

    lookAndFeel.drawOutline = false;
    EXPECT_EQ (paintToggle ({}, false).getPixelAt (50, 0).getAlpha(), 0);
}

TEST_F (ButtonLookAndFeelTest, MaxTextLengthCutsOnlyWhenPositive)
{
    const auto full = paintToggle ("ABCDEFGH", true);
    const auto firstThree = paintToggle ("ABC", true);

    // Cut to 3 characters, the long text must paint the same as its first three letters alone.
    lookAndFeel.maxTextLength = 3;
    EXPECT_TRUE (sameImage (paintToggle ("ABCDEFGH", true), firstThree));

    // Characters, not bytes: a two-byte letter counts once.
    EXPECT_TRUE (sameImage (paintToggle (juce::String (juce::CharPointer_UTF8 ("\xc3\xa4"
                                                                               "BCDEF")),
                                         true),
                            paintToggle (juce::String (juce::CharPointer_UTF8 ("\xc3\xa4"
                                                                               "BC")),
                                         true)));

    // Zero and negative lengths both leave the text uncut.
    for (auto noCut : { -1, 0 })
    {
        lookAndFeel.maxTextLength = noCut;
        EXPECT_TRUE (sameImage (paintToggle ("ABCDEFGH", true), full)) << noCut;
    }
}

TEST_F (ButtonLookAndFeelTest, CustomColoursAndGradientFillTheToggle)
{
    lookAndFeel.useCustomColours = true;
    lookAndFeel.customColours = { juce::Colour (0xff1d1d1d), juce::Colour (0xffffffff), juce::Colour (0xffeee2df), juce::Colour (0xff00b8f8) };
    lookAndFeel.drawOutline = false;

    // With custom colours on, index 2 fills an on toggle.
    EXPECT_COLOUR_NEAR (paintToggle ("X", true).getPixelAt (3, 3), juce::Colour (0xffeee2df));

    lookAndFeel.drawGradient = true;
    const auto off = paintToggle ({}, false);
    // Gradient from customColours[3] × 0.4 at alpha 0x33 (top) to customColours[3] at alpha 0x33 (bottom).
    EXPECT_TRUE (isNear (off.getPixelAt (3, 0), juce::Colour (0x33004963), 8)) << off.getPixelAt (3, 0).toDisplayString (true);
    // At the bottom the gradient keeps alpha 0x33 and comes close to the full blue of
    // customColours[3].
    const auto bottom = off.getPixelAt (3, 99);
    EXPECT_EQ (bottom.getAlpha(), 0x33);
    EXPECT_NEAR (bottom.getBlue(), 0xf8, 12);
    EXPECT_GT (countPixels (off, isWhitish), 10) << "off text in customColours[1]";
}

TEST_F (ButtonLookAndFeelTest, DimmedToggleFillsAtAlpha66)
{
    lookAndFeel.dimmed = true;
    EXPECT_COLOUR_NEAR (paintToggle ("X", true).getPixelAt (3, 3), juce::Colour (0x6600b8f8));
}

TEST_F (ButtonLookAndFeelTest, EveryNamedGlyphDrawsWhiteLinesAndUnknownNamesDrawOnlyTheBackground)
{
    lookAndFeel.drawGlyph = true;

    // Each known name must draw more than 20 whitish pixels.
    for (auto name : { "sin", "tri", "saw", "isaw", "sqr", "rand", "lowpass", "hipass", "bandpass", "notch", "lowshelf", "stop", "rampUpAndDown", "rampDown", "rampUp", "serial", "parallel2", "parallel4", "forward", "forward/forward", "forward/backward" })
        EXPECT_GT (countPixels (paintToggle (name, false), isWhitish), 20) << name;

    const auto unknown = paintToggle ("nothing", false);
    EXPECT_EQ (countPixels (unknown, isWhitish), 0);
    // Unknown names draw neither glyph nor text, so two different unknown names paint the same
    // image.
    EXPECT_TRUE (sameImage (unknown, paintToggle ("other", false)));
}

TEST_F (ButtonLookAndFeelTest, ShelfAndHighPassGlyphsFollowTheirCurves)
{
    lookAndFeel.drawGlyph = true;
    // Glyph area of a 100 × 100 box: x 15..85, y 25 (v = 1) .. 75 (v = 0).
    const auto shelf = paintToggle ("lowshelf", false);
    const auto hipass = paintToggle ("hipass", false);

    // Counts the strongly opaque pixels within a band, that is, the stroke passing through it.
    const auto strokeIn = [] (const juce::Image& image, juce::Rectangle<int> band)
    { return countPixels (image.getClippedImage (band), [] (juce::Colour c)
                          { return c.getAlpha() > 100; }); };
    // Since y = 75 - 50 v, v = 0.35 gives y 57.5, inside lowFlat's rows 55..59, and v = 0.75 gives
    // y 37.5, inside highFlat's rows 35..39.
    const juce::Rectangle<int> lowFlat (15, 55, 17, 5), highFlat (70, 35, 15, 5);

    // The shelf runs flat at v = 0.35 (y 57.5) on the left and at v = 0.75 (y 37.5) on the right.
    EXPECT_GE (strokeIn (shelf, lowFlat), 17);
    EXPECT_GE (strokeIn (shelf, highFlat), 15);
    // The high-pass ends flat at v = 0.75 too but only crosses the low band on its way up.
    EXPECT_GE (strokeIn (hipass, highFlat), 15);
    // Fewer than 10 opaque pixels in the low band means the high-pass only crosses it.
    EXPECT_LT (strokeIn (hipass, lowFlat), 10);
}

TEST_F (ButtonLookAndFeelTest, RoutingGlyphsFillTheirDotsAndArrowHeads)
{
    lookAndFeel.drawGlyph = true;

    struct Case
    {
        const char* name;
        std::vector<juce::Point<int>> filled; // dot centres and arrow-head centroids of a 100 × 100 box
    };

    for (const auto& c : { Case { "serial", { { 67, 50 } } },
                           Case { "parallel2", { { 50, 62 }, { 50, 37 } } },
                           Case { "parallel4", { { 32, 69 }, { 32, 56 }, { 32, 44 }, { 32, 31 } } },
                           Case { "forward", { { 71, 50 } } },
                           Case { "forward/forward", { { 71, 30 }, { 71, 70 } } },
                           Case { "forward/backward", { { 71, 30 }, { 28, 70 } } } })
    {
        const auto image = paintToggle (c.name, false);
        // Each listed point must be filled white, not only outlined.
        for (auto p : c.filled)
            EXPECT_COLOUR_NEAR (image.getPixelAt (p.x, p.y), juce::Colours::white) << c.name << " at " << p.toString();
    }
}

TEST_F (ButtonLookAndFeelTest, PowerSymbolIsAccentWhenOnAndAlpha66WhenOffWhateverTheDimmedState)
{
    lookAndFeel.drawGlyph = true;
    lookAndFeel.powerGlyph = true;
    useReverbDesignAt (4.0f * designHeight); // thick strokes so the samples are fully covered

    // Box 60 × 60 centred; the stem runs from the centre (50, 50) up to y 20.
    for (auto dimmed : { false, true })
    {
        SCOPED_TRACE (dimmed);
        lookAndFeel.dimmed = dimmed;
        // On is the full accent and off is alpha 0x66 in both dimmed states, so the power symbol
        // ignores dimmed.
        EXPECT_COLOUR_NEAR (paintToggle ({}, true).getPixelAt (50, 35), juce::Colour (accent));
        EXPECT_COLOUR_NEAR (paintToggle ({}, false).getPixelAt (50, 35), juce::Colour (0x6600b8f8));
    }

    // The on state draws no box fill behind the symbol.
    EXPECT_EQ (paintToggle ({}, true).getPixelAt (3, 3).getAlpha(), 0) << "no box background behind the symbol";
}

TEST_F (ButtonLookAndFeelTest, RecordSymbolIsARedDiscWhenOffAndARedSquareWhenOn)
{
    lookAndFeel.drawGlyph = true;
    lookAndFeel.recordGlyph = true;
    // Box 50 × 50 at (25, 25); the ring sits 4 strokes outside it.
    const auto off = paintToggle ({}, false);
    const auto on = paintToggle ({}, true);

    EXPECT_COLOUR_NEAR (off.getPixelAt (50, 50), juce::Colour (0xffff0000));
    // (50, 29) lies inside the 25..75 box near its top, still within the off disc.
    EXPECT_COLOUR_NEAR (off.getPixelAt (50, 29), juce::Colour (0xffff0000));
    EXPECT_COLOUR_NEAR (on.getPixelAt (50, 50), juce::Colour (0xffff0000));
    // 0.6 of the 50 px box is 30 px centred on 50, so the square spans 35..65 and (50, 29) falls
    // outside it.
    EXPECT_EQ (on.getPixelAt (50, 29).getAlpha(), 0) << "the stop square spans only the middle 0.6 of the box";
    // At (50, 20), outside the box, the ring shows in 0xffeee2df.
    EXPECT_COLOUR_NEAR (on.getPixelAt (50, 20), juce::Colour (0xffeee2df));
}
