/*
 * Checks the shared DesignMetrics object returned by get() by fixing a reference design of 692 ×
 * 330 and an editor height, then reading the sizes it derives. setReference turns the design into
 * units and row heights and returns the width to use, which is smaller on a narrow display.
 * setCurrentHeight then scales the sizes by the editor height against the reference height. Tests
 * that call reset start from the all-ones defaults; the others start from the fixture.
 */
#include "MetricsTestSupport.h"

#include "OffMessageThread.h"
#include "metrics/AppTypeface.h"

namespace
{
constexpr float tolerance = 1.0e-5f;

class DesignMetricsTest : public ReverbMetricsFixture
{
};
} // namespace

TEST (DesignMetricsDefaults, AllValuesStartAtOneAndSizesKeepTheirFloors)
{
    auto& metrics = DesignMetrics::get();
    metrics.reset();

    for (auto value : { metrics.referenceHeight, metrics.currentHeight, metrics.contentFraction, metrics.strokeUnit, metrics.fontUnit, metrics.marginUnit, metrics.headerHeight, metrics.pageSelectorHeight, metrics.bottomBarHeight })
        EXPECT_EQ (value, 1.0f);

    EXPECT_EQ (getStrokeWidth(), 1.0f);
    // At the defaults the stroke already sits at its 1-pixel floor, and the double margin is twice
    // a 1-pixel margin.
    EXPECT_EQ (getDoubleMargin(), 2.0f);
}

TEST_F (DesignMetricsTest, ReverbDesignOnAWideDisplaySetsTheReferenceUnits)
{
    auto& metrics = DesignMetrics::get();
    metrics.reset();
    EXPECT_FLOAT_EQ (metrics.setReference (692.0f, 330.0f, 1, false, 1920.0f), 692.0f);

    EXPECT_FLOAT_EQ (metrics.referenceHeight, 330.0f);
    // Each unit is a design size times 330 / 360: stroke 1.5 → 1.375, font 20 → 18.333, margin 2.2
    // → 2.0167 and header 35 → 32.083.
    EXPECT_NEAR (metrics.strokeUnit, 1.375f, tolerance);
    EXPECT_NEAR (metrics.fontUnit, 18.333334f, tolerance);
    EXPECT_NEAR (metrics.marginUnit, 2.0166667f, tolerance);
    EXPECT_NEAR (metrics.headerHeight, 32.083336f, tolerance);
    EXPECT_EQ (metrics.pageSelectorHeight, 0.0f);
    EXPECT_EQ (metrics.bottomBarHeight, 0.0f);
    // With one page and no MIDI, only the header is taken from the content: 1 − 35 / 360 =
    // 0.9027777.
    EXPECT_NEAR (metrics.contentFraction, 0.9027777f, tolerance);
}

TEST_F (DesignMetricsTest, SizesIncludeTheContentFractionAndScaleWithTheEditorHeight)
{
    struct Case
    {
        float editorHeight, stroke, font, margin;
    };

    // At height 330 each size is its unit times the content fraction, for example 1.375 ×
    // 0.9027777 = 1.2413194. At 495 every size grows by 495 / 330 = 1.5.
    for (const auto& c : { Case { 330.0f, 1.2413194f, 16.550926f, 1.8206017f }, Case { 495.0f, 1.5f * 1.2413194f, 1.5f * 16.550926f, 1.5f * 1.8206017f } })
    {
        SCOPED_TRACE (c.editorHeight);
        DesignMetrics::get().setCurrentHeight (c.editorHeight);

        EXPECT_NEAR (getStrokeWidth(), c.stroke, tolerance);
        EXPECT_NEAR (getHalfStrokeWidth(), 0.5f * c.stroke, tolerance);
        EXPECT_NEAR (getMargin(), c.margin, tolerance);
        EXPECT_NEAR (getDoubleMargin(), 2.0f * c.margin, tolerance);
        EXPECT_NEAR (getAppFont().getHeight(), c.font, 1.0e-4f);
        EXPECT_NEAR (DesignMetrics::get().getLayoutScale(), c.editorHeight / 330.0f * 0.9027777f, tolerance);
    }
}

TEST_F (DesignMetricsTest, TinyEditorStopsStrokesAndMarginsAtOnePixelButNotTheFont)
{
    DesignMetrics::get().setCurrentHeight (20.0f);

    // At height 20 the computed stroke and margin fall below 1 pixel and are held at 1, while the
    // font keeps shrinking in proportion.
    EXPECT_EQ (getStrokeWidth(), 1.0f);
    EXPECT_EQ (getHalfStrokeWidth(), 0.5f);
    EXPECT_EQ (getMargin(), 1.0f);
    EXPECT_EQ (getDoubleMargin(), 2.0f);
    EXPECT_NEAR (getAppFont().getHeight(), 16.550926f * 20.0f / 330.0f, 1.0e-4f);

    DesignMetrics::get().setCurrentHeight (0.001f);
    // Even an almost zero height still gives a font of height 0.1.
    EXPECT_FLOAT_EQ (getAppFont().getHeight(), 0.1f);
}

TEST_F (DesignMetricsTest, NarrowDisplayGivesASmallerReferenceWithTheDesignProportions)
{
    auto& metrics = DesignMetrics::get();
    metrics.reset();
    const auto width = metrics.setReference (692.0f, 330.0f, 1, false, 800.0f);
    metrics.setCurrentHeight (metrics.referenceHeight);

    // The returned width is below the design's 692, and the reference height keeps the 692 : 330
    // proportion: 640 × 330 / 692 = 305.2023.
    EXPECT_FLOAT_EQ (width, 640.0f);
    EXPECT_NEAR (metrics.referenceHeight, 305.2023f, 1.0e-4f);
    // Every size keeps its share of the (smaller) editor height.
    const auto ratio = metrics.referenceHeight / 330.0f;
    EXPECT_NEAR (getStrokeWidth(), 1.2413194f * ratio, tolerance);
    EXPECT_NEAR (getMargin(), 1.8206017f * ratio, tolerance);
    EXPECT_NEAR (getAppFont().getHeight(), 16.550926f * ratio, 1.0e-4f);
}

TEST_F (DesignMetricsTest, WithoutAMainDisplayTheDesignWidthIsKept)
{
    EXPECT_FLOAT_EQ (DesignMetrics::get().setReference (692.0f, 330.0f, 1, false, std::nullopt), 692.0f);
    EXPECT_FLOAT_EQ (DesignMetrics::get().referenceHeight, 330.0f);
}

TEST_F (DesignMetricsTest, SeveralPagesAndMidiReserveTheirRowsFromTheContent)
{
    auto& metrics = DesignMetrics::get();
    metrics.setReference (692.0f, 330.0f, 2, true, 1920.0f);
    const auto unit = 330.0f / 360.0f;

    EXPECT_NEAR (metrics.pageSelectorHeight, 25.0f * unit, tolerance);
    EXPECT_NEAR (metrics.bottomBarHeight, 50.0f * unit, tolerance);
    // Header 35, page selector 25 and bottom bar 50 add up to the 110 units taken from the
    // content.
    EXPECT_NEAR (metrics.contentFraction, (330.0f - 110.0f * unit) / 330.0f, tolerance);
}

TEST (AppTypeface, IsTheEmbeddedCondensedFaceAndAppFontSharesIt)
{
    const auto& typeface = getAppTypeface();
    ASSERT_NE (typeface.getTypefacePtr(), nullptr);
    EXPECT_EQ (typeface.getTypefaceName(), "Oswald");
    EXPECT_FLOAT_EQ (typeface.getHeight(), 14.0f);
    EXPECT_EQ (getAppBoldTypeface().getTypefaceName(), "Oswald");

    // Oswald is condensed: far narrower than the default sans-serif face.
    auto oswald = typeface;
    oswald.setHeight (100.0f);
    const juce::Font sans (juce::Font::getDefaultSansSerifFontName(), 100.0f, juce::Font::plain);
    // Eight capitals in Oswald must take less than 85 % of the width the default sans-serif face
    // needs at the same height.
    EXPECT_LT (oswald.getStringWidthFloat ("MMMMMMMM"), 0.85f * sans.getStringWidthFloat ("MMMMMMMM"));

    // getAppFont must use the very same typeface object, compared by pointer.
    EXPECT_EQ (getAppFont().getTypefacePtr().get(), typeface.getTypefacePtr().get());
}

// The values are plain floats, written by the editors on the message thread and read there.
TEST (DesignMetricsThreads, AReadFromAnotherThreadIsReported)
{
    // Reading currentHeight inside the checked callable counts as one failed check; the second
    // call, with the extra argument true, counts none.
    EXPECT_EQ (OffMessageThread::countFailedChecks ([]
                                                    { juce::ignoreUnused (DesignMetrics::get().currentHeight); }),
               1);
    EXPECT_EQ (OffMessageThread::countFailedChecks ([]
                                                    { juce::ignoreUnused (DesignMetrics::get().currentHeight); },
                                                    true),
               0);
}
