/*
 * Drives SliderLookAndFeel by calling its draw methods with fixed geometry, then reads back the
 * painted pixels and the paths it keeps between paints (valuePath, livePath, curvePath). Tests set
 * the slider's value and the look-and-feel's public fields (override text, choices, parameter,
 * dimmed, live value, curve options) before each paint. Paths are cached per value and bounds, so
 * a test that changes only a field calls clearCachedPaths before painting again. The last tests
 * call SliderCurvePaths directly to check waveform name parsing and the morphing waveform
 * geometry.
 */
#include "lookandfeel/SliderLookAndFeel.h"
#include "../metrics/MetricsTestSupport.h"
#include "PaintTestSupport.h"
#include "lookandfeel/SliderCurvePaths.h"

#include <Parameter.h>

#include <cmath>

using namespace PaintTestSupport;

namespace
{
constexpr juce::uint32 accent = 0xff00b8f8;

class SliderLookAndFeelTest : public ReverbMetricsFixture
{
protected:
    SliderLookAndFeel lookAndFeel;
    juce::Slider slider;

    void SetUp() override
    {
        ReverbMetricsFixture::SetUp();
        slider.setRange (0.0, 1.0);
        slider.setSize (40, 100);
    }

    /** A vertical bar of 40 × 100 whose value sits at y = sliderPos. */
    juce::Image paintVertical (float sliderPos)
    {
        // sliderPos is the y coordinate of the value inside the bar, so 100 is the minimum and 0
        // the maximum. The minimum and maximum position arguments are passed as 0.
        return paintInto (40, 100, [&] (juce::Graphics& g)
                          { lookAndFeel.drawLinearSlider (g, 0, 0, 40, 100, sliderPos, 0.0f, 0.0f, juce::Slider::LinearVertical, slider); });
    }

    juce::Image paintKnob (float proportion, float start = -2.5f, float end = 2.5f)
    {
        // proportion runs from 0 at the start angle to 1 at the end angle, in radians measured
        // clockwise from twelve o'clock. The default range −2.5 to 2.5 is symmetric, so 0.5 points
        // straight up.
        return paintInto (100, 100, [&] (juce::Graphics& g)
                          { lookAndFeel.drawRotarySlider (g, 0, 0, 100, 100, proportion, start, end, slider); });
    }
};

std::vector<juce::Point<float>> pathPoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // For start-of-subpath and line elements, x1/y1 is the point itself, so index n is the n-th
    // point of a polyline.
    for (juce::Path::Iterator it (path); it.next();)
        points.push_back ({ it.x1, it.y1 });
    return points;
}
} // namespace

TEST_F (SliderLookAndFeelTest, ValueTextComesFromOverrideChoicesOrParameterAndNeverReadsPastTheChoices)
{
    Parameter gain (0, "InputGain", makeParameterSpec (-24.0f, 24.0f, ParameterUnit::decibels), 0.0f);
    slider.setRange (0.0, 3.0);
    slider.setValue (1.0, juce::dontSendNotification);

    EXPECT_EQ (lookAndFeel.getValueText (slider), "") << "no parameter, no text";

    lookAndFeel.parameter = &gain;
    EXPECT_EQ (lookAndFeel.getValueText (slider), gain.valueToText (1.0f));

    // Choice texts take precedence over the parameter, and the value is used as an index: 1 →
    // "HP". An index past the end gives an empty string rather than falling back to the parameter.
    lookAndFeel.choiceTexts = { "LP", "HP" };
    EXPECT_EQ (lookAndFeel.getValueText (slider), "HP");
    slider.setValue (2.0, juce::dontSendNotification);
    EXPECT_EQ (lookAndFeel.getValueText (slider), "") << "index outside the list";

    lookAndFeel.textOverride = "FREEZE";
    EXPECT_EQ (lookAndFeel.getValueText (slider), "FREEZE");
}

TEST_F (SliderLookAndFeelTest, ParameterTextFailureShowsNoTextInsteadOfThrowingFromPaint)
{
    auto choiceDescription = makeParameterSpec (0.0f, 1.0f, ParameterUnit::integer);
    choiceDescription.choiceValues = { 0.0f, 1.0f };
    choiceDescription.choiceLabels = { "A" }; // one label short
    Parameter choice (0, "Choice", choiceDescription, 0.0f);
    lookAndFeel.parameter = &choice;
    slider.setValue (1.0, juce::dontSendNotification);

    // getValueText has to absorb the failure from the parameter's text conversion, because it runs
    // during paint.
    EXPECT_NO_THROW (EXPECT_EQ (lookAndFeel.getValueText (slider), ""));
}

TEST_F (SliderLookAndFeelTest, LayoutIsTheWholeSliderWithoutTextBox)
{
    const auto layout = lookAndFeel.getSliderLayout (slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 40, 100));
    EXPECT_TRUE (layout.textBoxBounds.isEmpty());
}

TEST_F (SliderLookAndFeelTest, VerticalBarFillsFromValueDownWithGradientAndDimmedAlphas)
{
    lookAndFeel.textOverride = "50";
    slider.setValue (0.5, juce::dontSendNotification);
    auto image = paintVertical (50.0f);

    EXPECT_EQ (image.getPixelAt (5, 25).getAlpha(), 0) << "nothing above the value but text and outline";
    EXPECT_COLOUR_NEAR (image.getPixelAt (5, 51), juce::Colour (accent).withAlpha ((juce::uint8) 0xfe));
    // The fill is a vertical gradient: alpha 0xfe just below the value falls to about 0x99 at the
    // bottom.
    EXPECT_NEAR (image.getPixelAt (5, 98).getAlpha(), 0x99, 4);
    EXPECT_GT (countPixelsNear (image, juce::Colours::white, 60), 5) << "value text above the bar";

    lookAndFeel.dimmed = true;
    image = paintVertical (50.0f);
    // Dimming lowers the same gradient to about 0x66 at the top and 0x1a at the bottom; 0x66 is
    // also the alpha ColourRules::dimmedIf sets.
    EXPECT_NEAR (image.getPixelAt (5, 51).getAlpha(), 0x66, 3);
    EXPECT_NEAR (image.getPixelAt (5, 98).getAlpha(), 0x1a, 3);
}

TEST_F (SliderLookAndFeelTest, VerticalValueTextSitsAboveTheValueOrBelowItNearTheTop)
{
    lookAndFeel.textOverride = "88";
    const auto rowsWithText = [] (const juce::Image& image)
    {
        juce::Range<int> rows;
        // Skips the outer row on each side and four columns at the left and right, so outline
        // pixels are not taken for text. The result is the span from the first to the last row
        // that holds a near-white pixel.
        for (int y = 1; y < image.getHeight() - 1; ++y)
            for (int x = 4; x < image.getWidth() - 4; ++x)
                if (isNear (image.getPixelAt (x, y), juce::Colours::white, 40))
                    rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.getUnionWith (juce::Range<int> (y, y + 1));
        return rows;
    };

    slider.setValue (0.0, juce::dontSendNotification);
    const auto minimumImage = paintVertical (100.0f);
    EXPECT_EQ (minimumImage.getPixelAt (5, 97).getAlpha(), 0) << "an empty bar at the minimum";
    const auto atMinimum = rowsWithText (minimumImage);
    // At the minimum the value sits on the bottom edge, so the text goes above it. Its top is no
    // higher than one font height plus one pixel above y = 100.
    EXPECT_GE (atMinimum.getStart(), 100 - (int) std::ceil (getAppFont().getHeight()) - 1);

    slider.setValue (0.95, juce::dontSendNotification);
    // At y = 5 the font no longer fits above the value, so the text is placed below it.
    const auto nearTop = rowsWithText (paintVertical (5.0f));
    EXPECT_GE (nearTop.getStart(), 5) << "below the value once the font is taller than the value position";
}

TEST_F (SliderLookAndFeelTest, CachedPathsAreRebuiltOnlyWhenValueOrBoundsChange)
{
    slider.setValue (0.5, juce::dontSendNotification);
    paintVertical (50.0f);
    const auto first = lookAndFeel.valuePath.getBounds();
    EXPECT_FLOAT_EQ (first.getY(), 50.0f);

    // Only sliderPos changes here, so the bar from the first paint stays at y = 50 even though 30
    // was passed. The cache key is the slider value and bounds, not sliderPos.
    paintVertical (30.0f); // same value and bounds: the cached bar stays
    EXPECT_EQ (lookAndFeel.valuePath.getBounds(), first);

    slider.setValue (0.7, juce::dontSendNotification);
    paintVertical (30.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.valuePath.getBounds().getY(), 30.0f);

    lookAndFeel.clearCachedPaths();
    EXPECT_TRUE (lookAndFeel.valuePath.isEmpty());
}

TEST_F (SliderLookAndFeelTest, LiveMarkerIsATenthWideHalfBrightBarAndNeverDrawnDimmed)
{
    slider.setValue (0.5, juce::dontSendNotification);
    lookAndFeel.showLiveValue = true;
    lookAndFeel.liveValue = 0.8f; // from the value (y 50) up to (1 - 0.8) × 100 = 20
    const auto image = paintVertical (50.0f);

    const auto marker = lookAndFeel.livePath.getBounds();
    // An x of 18 and a width of 4 centre a bar one tenth of the 40-pixel width: 18 + 4 / 2 = 20.
    EXPECT_NEAR (marker.getX(), 18.0f, 1.0e-3f);
    EXPECT_NEAR (marker.getY(), 20.0f, 1.0e-3f);
    EXPECT_NEAR (marker.getWidth(), 4.0f, 1.0e-3f);
    EXPECT_NEAR (marker.getBottom(), 50.0f, 1.0e-3f);
    // 0xff005c7c is the accent with each channel halved: 0xb8 / 2 = 0x5c and 0xf8 / 2 = 0x7c.
    EXPECT_COLOUR_NEAR (image.getPixelAt (19, 40), juce::Colour (0xff005c7c));

    lookAndFeel.clearCachedPaths();
    lookAndFeel.dimmed = true;
    paintVertical (50.0f);
    EXPECT_TRUE (lookAndFeel.livePath.isEmpty());
}

TEST_F (SliderLookAndFeelTest, HorizontalCentredThumbFillsFromTheCentreAndDrawsNoText)
{
    lookAndFeel.centredThumb = true;
    lookAndFeel.textOverride = "TEXT";
    slider.setValue (0.25, juce::dontSendNotification);
    const auto image = paintInto (100, 20, [&] (juce::Graphics& g)
                                  { lookAndFeel.drawLinearSlider (g, 0, 0, 100, 20, 25.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider); });

    // With the centred thumb, the fill runs from the value at x 25 to the centre at x 50 over the
    // full 20-pixel height.
    EXPECT_EQ (lookAndFeel.valuePath.getBounds(), juce::Rectangle<float> (25.0f, 0.0f, 25.0f, 20.0f));
    EXPECT_COLOUR_NEAR (image.getPixelAt (25, 10), juce::Colours::white) << "thumb at the value";
    EXPECT_EQ (image.getPixelAt (75, 10).getAlpha(), 0) << "no fill right of the centre, no text";
}

TEST_F (SliderLookAndFeelTest, KnobGapPointsAtTheValueAndTheRingSpansTheRest)
{
    // r0 = 50, ring radius 50 - 2 × margin; at the minimum the gap points at the start angle.
    useReverbDesignAt (4.0f * designHeight); // thick strokes so the samples are fully covered
    const auto start = -2.5f;
    const auto image = paintKnob (0.0f, start, 2.5f);
    // Samples lie on the ring radius at angles measured clockwise from twelve o'clock: x = 50 + r
    // sin a, y = 50 − r cos a.
    const auto r = 50.0f - getDoubleMargin();
    const auto at = [&] (float angle)
    { return image.getPixelAt (juce::roundToInt (50.0f + r * std::sin (angle)), juce::roundToInt (50.0f - r * std::cos (angle))); };

    EXPECT_LT (at (start).getAlpha(), 0x20) << "gap at the value";
    EXPECT_GT (at (start + juce::MathConstants<float>::pi).getAlpha(), 0x40) << "ring opposite the value";
    EXPECT_GT (at (start + 1.0f).getAlpha(), 0x40);
}

TEST_F (SliderLookAndFeelTest, LiveArcRunsCounterClockwiseWhenTheLiveValueIsBelow)
{
    lookAndFeel.showLiveValue = true;
    lookAndFeel.liveValue = 0.25f;
    slider.setValue (0.5, juce::dontSendNotification);
    paintKnob (0.5f, -2.5f, 2.5f); // value straight up

    const auto bounds = lookAndFeel.livePath.getBounds();
    // A live value of 0.25 maps to −2.5 + 0.25 × 5 = −1.25, against 0 for the value, so the arc
    // has to stay in the left half of the knob.
    EXPECT_LE (bounds.getRight(), 50.5f) << "the arc lies left of twelve o'clock";
    EXPECT_LT (bounds.getX(), 20.0f);

    lookAndFeel.clearCachedPaths();
    lookAndFeel.liveValue = 0.75f;
    paintKnob (0.5f, -2.5f, 2.5f);
    EXPECT_GE (lookAndFeel.livePath.getBounds().getX(), 49.5f);
}

TEST_F (SliderLookAndFeelTest, WaveformNamesChooseShapesAndDutyMode)
{
    struct Case
    {
        std::string name;
        std::vector<int> shapes;
        bool duty;
    };

    // A bare name selects shapes 1 to 4 and no duty mode. Listed names select only their own
    // shapes, and "duty" turns on duty mode instead of adding a shape. Names that match nothing,
    // including the quoted part in the last case, add no shape.
    for (const auto& c : { Case { "waveform", { 1, 2, 3, 4 }, false },
                           Case { "waveform|sin|sqr|duty", { 1, 4 }, true },
                           Case { "waveform|cos|noise|saw", { 0, 3 }, false },
                           Case { "waveform|\"sin|tri\"|tri", { 2 }, false } })
    {
        const auto selection = SliderCurvePaths::parseWaveformName (c.name);
        EXPECT_EQ (selection.shapes, c.shapes) << c.name;
        EXPECT_EQ (selection.dutyMode, c.duty) << c.name;
    }
}

TEST_F (SliderLookAndFeelTest, SineToSquareMorphThenNarrowsTheDutyCycle)
{
    // Height 100: centre 50, peaks at 34 (up) and 66 (down). Point 10 is a quarter period in.
    const auto yAt = [] (float value, int point)
    { return pathPoints (SliderCurvePaths::morphingWaveform (100.0f, 100.0f, value, { 1, 4 }, true))[(size_t) point].y; };

    EXPECT_NEAR (yAt (0.0f, 10), 34.0f, 1.0e-3f) << "pure sine";
    EXPECT_NEAR (yAt (0.0f, 5), 50.0f - 16.0f * std::sin (juce::MathConstants<float>::pi / 4.0f), 1.0e-3f);
    // At two thirds the morph has reached the square, so point 5, an eighth of a period in, is
    // already at the upper peak.
    EXPECT_NEAR (yAt (2.0f / 3.0f, 5), 34.0f, 1.0e-3f) << "pure square at two thirds";
    EXPECT_NEAR (yAt (2.0f / 3.0f, 30), 66.0f, 1.0e-3f);
    // Beyond two thirds the duty cycle narrows. At 1 the high part ends at 15 % of the period, so
    // point 5 (12.5 %) is high and point 10 (25 %) is low.
    EXPECT_NEAR (yAt (1.0f, 5), 34.0f, 1.0e-3f) << "duty 0.15 keeps the first 15 %";
    EXPECT_NEAR (yAt (1.0f, 10), 66.0f, 1.0e-3f);
    EXPECT_EQ (pathPoints (SliderCurvePaths::morphingWaveform (100.0f, 100.0f, 0.5f, {}, false)).size(), 0u);
}

TEST_F (SliderLookAndFeelTest, CurveKnobDrawsTheNamedCurveInsteadOfText)
{
    lookAndFeel.showCurve = true;
    lookAndFeel.textOverride = "TEXT";

    lookAndFeel.curveName = "doublefilter";
    slider.setValue (0.5, juce::dontSendNotification);
    paintKnob (0.5f);
    const auto band = lookAndFeel.curvePath.getBounds();
    // The double filter curve occupies x 32 to 68 of the 100-pixel knob.
    EXPECT_NEAR (band.getX(), 32.0f, 1.0e-3f);
    EXPECT_NEAR (band.getRight(), 68.0f, 1.0e-3f);

    for (auto name : { "shape", "warmth", "waveform" })
    {
        lookAndFeel.curveName = name;
        lookAndFeel.clearCachedPaths();
        paintKnob (0.5f);
        EXPECT_FALSE (lookAndFeel.curvePath.isEmpty()) << name;
        EXPECT_TRUE (juce::Rectangle<float> (0, 0, 100, 100).contains (lookAndFeel.curvePath.getBounds())) << name;
    }

    lookAndFeel.curveName = "unknown";
    lookAndFeel.clearCachedPaths();
    lookAndFeel.showCurve = false;
    const auto withText = paintKnob (0.5f);
    lookAndFeel.showCurve = true;
    lookAndFeel.clearCachedPaths();
    const auto withoutCurve = paintKnob (0.5f);
    EXPECT_TRUE (lookAndFeel.curvePath.isEmpty());
    // With showCurve set, an unknown name builds no curve but still leaves out the text, so fewer
    // white pixels remain than when the text is drawn.
    EXPECT_GT (countPixelsNear (withText, juce::Colours::white, 60), countPixelsNear (withoutCurve, juce::Colours::white, 60));
}
