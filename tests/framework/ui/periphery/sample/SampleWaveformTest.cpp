/*
 * Tests how SampleWaveform reduces samples to per-point peaks and how it highlights the stretch
 * between its markers. A last test checks that SampleReadHeadsView clamps read-head alpha. The
 * fixture reuses ReverbMetricsFixture and adds ramp, which gives samples whose minimum and maximum
 * per point are easy to predict.
 */
#include "periphery/sample/SampleWaveform.h"
#include "../../lookandfeel/PaintTestSupport.h"
#include "../../metrics/MetricsTestSupport.h"
#include "periphery/sample/SampleReadHeadsView.h"

#include <numeric>
#include <vector>

namespace
{
class SampleWaveformTest : public ReverbMetricsFixture
{
protected:
    /** A ramp 0, 1, 2, ... scaled so the last sample is 1. */
    static std::vector<float> ramp (size_t count)
    {
        std::vector<float> samples (count);
        // The values count up from 0 and are divided by count - 1. For example, 8000 samples run
        // 0..1 in steps of 1 / 7999.
        std::iota (samples.begin(), samples.end(), 0.0f);
        for (auto& s : samples)
            s /= (float) (count - 1);
        return samples;
    }
};
} // namespace

TEST_F (SampleWaveformTest, PeaksSummariseEachPointOrInterpolateWhenZoomedIn)
{
    SampleWaveform waveform;
    waveform.computePeaks();
    // With no samples, computePeaks leaves the arrays untouched, so they still read 0.
    EXPECT_EQ (waveform.maxima[0], 0.0f) << "no samples leave the arrays as they are";

    auto samples = ramp (8000);
    waveform.setSamples (samples.data(), samples.size());
    waveform.computePeaks();
    EXPECT_FALSE (waveform.direct);
    // 8000 samples give 10 per point (800 points, up to index 799). Point 1 covers samples 10..19,
    // and on a rising ramp these give its minimum and maximum.
    EXPECT_FLOAT_EQ (waveform.positions[1], 10.0f);
    EXPECT_FLOAT_EQ (waveform.minima[1], samples[10]);
    EXPECT_FLOAT_EQ (waveform.maxima[1], samples[19]);

    // Fewer than 2 samples per point: the samples themselves, interpolated.
    waveform.visibleStart = 0.5f;
    waveform.visibleEnd = 0.6f;
    waveform.computePeaks();
    EXPECT_TRUE (waveform.direct);
    // 0.5..0.6 of 8000 samples is 800 samples over 800 points, one per point. The value checked is
    // sample 4001, that is 4001 / 7999.
    EXPECT_NEAR (waveform.maxima[1], (4000.0f + 1.0f) / 7999.0f, 1.0e-6f);

    // Reversed, the first point shows the end of the sample and stays inside it.
    waveform.visibleStart = 0.0f;
    waveform.visibleEnd = 1.0f;
    waveform.reversed = true;
    waveform.computePeaks();
    // Reversed, point 0 comes from the sample's end, and both its extremes are the last ramp
    // value, 1.0.
    EXPECT_FLOAT_EQ (waveform.maxima[0], 1.0f);
    EXPECT_FLOAT_EQ (waveform.minima[0], samples.back());
    EXPECT_GT (waveform.maxima[0], waveform.maxima[799]);
}

TEST_F (SampleWaveformTest, OnlyThePartBetweenTheMarkersIsHighlighted)
{
    std::vector<float> samples (8000, 0.5f);
    SampleWaveform waveform;
    waveform.setSamples (samples.data(), samples.size());
    waveform.computePeaks();
    waveform.setBounds (0, 0, 200, 80);
    waveform.firstMarker = 0.25f;
    waveform.secondMarker = 0.75f;

    // The constant 0.5 draws a line at y = 20; the gradient is pale near the middle, the plain colour grey.
    const auto isGrey = [] (juce::Colour c)
    { return PaintTestSupport::isNear (c, juce::Colour (0xff555555), 6); };
    auto image = PaintTestSupport::paintComponent (waveform);
    // x = 20 of 200 is 0.1, outside the markers at 0.25..0.75, so it is grey. x = 100 is 0.5,
    // inside them, so it takes the blue highlight.
    EXPECT_TRUE (isGrey (image.getPixelAt (20, 20)));
    EXPECT_FALSE (isGrey (image.getPixelAt (100, 20)));
    EXPECT_GT (image.getPixelAt (100, 20).getBlue(), 0x90);

    // A second marker before the first leaves no stretch between them, so the highlight is gone.
    waveform.secondMarker = 0.1f;
    image = PaintTestSupport::paintComponent (waveform);
    EXPECT_TRUE (isGrey (image.getPixelAt (100, 20))) << "second marker left of the first: no highlight";
}

TEST_F (SampleWaveformTest, ReadHeadAlphaIsClamped)
{
    SampleReadHeadsView heads;
    heads.setBounds (0, 0, 100, 40);
    heads.readHeads = { { 0.205f, 1.5f }, { 0.705f, -1.0f } }; // centred on pixels 20 and 70
    const auto image = PaintTestSupport::paintComponent (heads);
    // Alpha 1.5 clamps to fully opaque and -1 clamps to fully transparent.
    EXPECT_EQ (image.getPixelAt (20, 10).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (70, 10).getAlpha(), 0);
}
