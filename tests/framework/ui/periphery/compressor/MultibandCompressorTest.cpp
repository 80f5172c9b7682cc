/*
 * Tests the three-band compressor container on the CompressorTest fixture. The container splits
 * its width into three bands and hands each its band parameters. It feeds each band two live
 * floats from a six-value display entry and passes its delegate on. Each band view maps height to
 * -60..0 dB. A drag or hover picks the line within about 3 dB, or both lines when the pointer is
 * between them. Right-clicking a band requests an edit of its lower then upper threshold.
 */
#include "../../lookandfeel/PaintTestSupport.h"
#include "CompressorFixture.h"
#include "periphery/compressor/MultibandCompressorContainer.h"

namespace
{
class MultibandCompressorTest : public CompressorTest
{
protected:
    // Bands are built with the recorder as delegate, then attached and sized to 301 × 160.
    std::unique_ptr<MultibandCompressorContainer> makeBands (int perBand, int displayIndex = sixLive)
    {
        auto bands = std::make_unique<MultibandCompressorContainer> (display (displayIndex), bandExtras (perBand), "Bands");
        bands->delegate = &recorder;
        bands->attach (compressorState);
        bands->setBounds (0, 0, 301, 160);
        return bands;
    }

    // Offset 0 is Low's lower threshold (-40 dB default), and 1 is its upper (-20 dB).
    int lowBand (int offset) const { return bandBase + offset; }

    RecordingDelegate recorder;
};
} // namespace

TEST_F (MultibandCompressorTest, TwelveExtrasGiveEachBandItsRatiosAndSixGiveNone)
{
    auto withRatios = makeBands (4);
    ASSERT_EQ (withRatios->bands.size(), 3u);
    EXPECT_TRUE (withRatios->fourPerBand);

    const char* const captions[] = { "LOW", "MID", "HIGH" };

    for (size_t k = 0; k < 3; ++k)
    {
        auto& band = *withRatios->bands[k];
        EXPECT_EQ (band.captionText, captions[k]);
        EXPECT_TRUE (band.hasRatios);
        EXPECT_EQ (band.lowerThreshold, described (bandBase + 4 * (int) k));
        EXPECT_EQ (band.upperRatio, described (bandBase + 4 * (int) k + 3));
        EXPECT_NE (band.view->upperRatioParameter, nullptr);
        EXPECT_EQ (band.delegate, &recorder) << "bands reach the control editor";
    }

    // With three band captions showing, the container hides its own caption.
    EXPECT_FALSE (withRatios->caption->isVisible()) << "only the band captions show";

    auto withoutRatios = makeBands (2);
    EXPECT_FALSE (withoutRatios->fourPerBand);
    EXPECT_FALSE (withoutRatios->bands[1]->hasRatios);
    EXPECT_EQ (withoutRatios->bands[1]->lowerThreshold, described (bandBase + 4)) << "the third and fourth extras";
    EXPECT_EQ (withoutRatios->bands[1]->view->lowerRatioParameter, nullptr);

    // Too few extras leave the missing edits out instead of reading past the list.
    MultibandCompressorContainer short_ (display (sixLive), { described (lowBand (0)) }, "Bands");
    short_.attach (compressorState);
    EXPECT_EQ (short_.bands[0]->upperThreshold, nullptr);
    EXPECT_EQ (short_.bands[2]->lowerThreshold, nullptr);
}

TEST_F (MultibandCompressorTest, BandWidthsAreTruncatedThirds)
{
    auto bands = makeBands (2);
    bands->setBounds (0, 0, 302, 160);
    // Positions and widths are truncated thirds of 302: x = 0, 100, 201 (from 201.3), each 100
    // wide.
    EXPECT_EQ (bands->bands[0]->getBounds(), juce::Rectangle<int> (0, 0, 100, 160));
    EXPECT_EQ (bands->bands[1]->getBounds(), juce::Rectangle<int> (100, 0, 100, 160));
    EXPECT_EQ (bands->bands[2]->getBounds(), juce::Rectangle<int> (201, 0, 100, 160)) << "up to two pixels stay empty at the right";
}

TEST_F (MultibandCompressorTest, BandsFollowTwoLiveValuesEachAndTheirParameters)
{
    auto bands = makeBands (2);
    auto& live = liveProcessor.runs[sixLive];
    // Band k reads live floats 2k and 2k + 1, so band 2 starts at offset 4.
    EXPECT_EQ (bands->bands[2]->liveSource, live.data() + 4);

    live[2] = -18.0f;
    live[3] = -6.0f;
    bands->refresh();
    EXPECT_FLOAT_EQ (bands->bands[1]->view->markerLevel, -18.0f);
    EXPECT_FLOAT_EQ (bands->bands[1]->view->barLevel, -6.0f);

    setValue (lowBand (1), -10.0f);
    // The parameter change sets the band's dirty flag; refresh consumes it.
    EXPECT_TRUE (bands->bands[0]->dirty.load());
    bands->refresh();
    EXPECT_FALSE (bands->bands[0]->dirty.load());

    // A display entry with fewer live values than the bands need feeds none of them.
    auto unfed = makeBands (2, oneLive);
    // The one-value entry cannot cover six, so no band gets a pointer.
    EXPECT_EQ (unfed->bands[0]->liveSource, nullptr);
}

TEST_F (MultibandCompressorTest, BandDragMovesTheLineWithinThreeDecibelsOrBoth)
{
    auto bands = makeBands (2);
    auto& view = *bands->bands[0]->view;
    const auto h = (float) view.getHeight();
    const auto x = 0.5f * (float) view.getWidth();
    // Top is 0 dB and the bottom is -60 dB, so 10 dB is one sixth of the height.
    const auto yAt = [h] (float dB)
    { return (-dB / 60.0f) * h; };
    const auto tenDecibels = h / 6.0f;

    // Band 0 starts with lower -40 dB and upper -20 dB. 2 dB below the upper line grabs it alone.
    drag (view, { x, yAt (-22.0f) }, { { x, yAt (-22.0f) - tenDecibels } });
    EXPECT_NEAR (valueOf (lowBand (1)), -10.0f, 0.05f);
    EXPECT_NEAR (valueOf (lowBand (0)), -40.0f, 0.05f);

    // Between the lines both move.
    drag (view, { x, yAt (-25.0f) }, { { x, yAt (-25.0f) + tenDecibels } });
    EXPECT_NEAR (valueOf (lowBand (1)), -20.0f, 0.05f);
    EXPECT_NEAR (valueOf (lowBand (0)), -50.0f, 0.05f);

    // The lower line dragged above the upper one stops at it.
    drag (view, { x, yAt (-49.0f) }, { { x, 0.0f } });
    EXPECT_NEAR (valueOf (lowBand (0)), -20.0f, 0.05f);
    EXPECT_NEAR (valueOf (lowBand (1)), -20.0f, 0.05f);

    // Hovering follows the same rule and repaints only on a change.
    view.mouseMove (mouseEvent (view, { x, yAt (-5.0f) }));
    EXPECT_TRUE (view.hoverUpper);
    EXPECT_FALSE (view.hoverLower);
    view.mouseExit (mouseEvent (view, { x, yAt (-5.0f) }));
    EXPECT_FALSE (view.hoverUpper || view.hoverLower);
}

TEST_F (MultibandCompressorTest, BandPaintsItsRangesAndRightClickOffersLowerThenUpper)
{
    auto bands = makeBands (4);
    auto& band = *bands->bands[0];
    band.setAccentColour (juce::Colour (0xffff0000));
    const auto image = PaintTestSupport::paintComponent (*band.view);
    const auto w = image.getWidth(), h = image.getHeight();

    // Above the upper threshold (-20 dB): the darker accent at 0.4; below the lower (-40 dB): the brighter one.
    const auto top = image.getPixelAt (w / 8, h / 8);
    const auto bottom = image.getPixelAt (w / 8, h - 3);
    EXPECT_NEAR (top.getFloatAlpha(), 0.4f, 0.02f);
    EXPECT_GT (top.getRed(), 100);
    EXPECT_LT (top.getGreen(), 10);
    EXPECT_GT (bottom.getGreen(), 10) << "brighter fill";
    EXPECT_EQ (image.getPixelAt (w / 8, h / 2).getAlpha(), 0) << "nothing between the lines";

    // The band's request lists its lower threshold first and then its upper, index 5.
    band.mouseDown (mouseEvent (band, { 3.0f, 3.0f }, true));
    ASSERT_EQ (recorder.requests.size(), 1u);
    ASSERT_EQ (recorder.requests[0].size(), 2u);
    EXPECT_EQ (recorder.requests[0][0].caption, "LOW LOWER THRESHOLD");
    EXPECT_EQ (recorder.requests[0][1].parameter, described (lowBand (1)));
}
