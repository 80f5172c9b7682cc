/*
 * Tests the single and double compressor displays on the CompressorTest fixture. The tests cover
 * which live floats each window reads, how drags map to parameter values, clamping at range ends,
 * undo steps, the level fill and the right-click menu request. Each display is built from a
 * display entry declaring one or five live values plus described parameters, attached to
 * compressorState and sized to 140 × 140. Live values are written into liveProcessor.runs.
 * pullLiveValues and pullSources take them and return true only when something differs from the
 * last copy, so a second call with no change returns false.
 */
#include "../../lookandfeel/PaintTestSupport.h"
#include "CompressorFixture.h"
#include "periphery/compressor/CompressorViewContainer.h"
#include "periphery/compressor/DoubleCompressorViewContainer.h"

#include <cmath>
#include <limits>

namespace
{
// Builds each display the same way. The single one has Ratio along and Knee across, and the double
// one has the upper and lower thresholds. Both are attached and sized to 140 × 140.
class CompressorDisplaysTest : public CompressorTest
{
protected:
    std::unique_ptr<CompressorViewContainer> makeCompressor (int displayIndex = fiveLive)
    {
        auto compressor = std::make_unique<CompressorViewContainer> (display (displayIndex), described (along), described (across), "Comp");
        compressor->attach (compressorState);
        compressor->setBounds (0, 0, 140, 140);
        return compressor;
    }

    std::unique_ptr<DoubleCompressorViewContainer> makeDouble()
    {
        auto compressor = std::make_unique<DoubleCompressorViewContainer> (display (oneLive), described (upper), described (lower), "Dyn");
        compressor->attach (compressorState);
        compressor->setBounds (0, 0, 140, 140);
        return compressor;
    }
};
} // namespace

TEST_F (CompressorDisplaysTest, CompressorFollowsFiveLiveValuesAndOnlyWhenTheKernelPublishesThem)
{
    auto compressor = makeCompressor();
    auto& window = *compressor->window;
    auto& live = liveProcessor.runs[fiveLive];
    // ASSERT, not EXPECT, because the following lines rely on the pointers into the same run; the
    // make-up value is the fifth float, at offset 4.
    ASSERT_EQ (window.liveThreshold, live.data());
    EXPECT_EQ (window.liveMakeUp, live.data() + 4);
    EXPECT_EQ (window.alongParameter, compressorState.getParameter ("Ratio"));
    EXPECT_EQ (window.acrossParameter, compressorState.getParameter ("Knee"));

    // Run layout as read here: threshold at 0, slope at 1, make-up at 4.
    live = { -20.0f, 0.25f, 6.0f, -12.0f, 3.0f };
    EXPECT_TRUE (window.pullLiveValues());
    EXPECT_FLOAT_EQ (window.threshold, -20.0f);
    EXPECT_FLOAT_EQ (window.slope, 0.25f);
    EXPECT_FLOAT_EQ (window.makeUp, 3.0f);
    EXPECT_FALSE (window.pullLiveValues()) << "nothing changed";

    // A NaN never equals its drawn copy, so it counts as a change on every tick.
    live[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (window.pullLiveValues());
    EXPECT_TRUE (window.pullLiveValues());

    // A display entry with a single live value cannot feed five: no live pointers, nothing read past it.
    auto single = makeCompressor (oneLive);
    EXPECT_FALSE (single->window->hasLiveValues());
    EXPECT_FALSE (single->window->pullLiveValues());
}

TEST_F (CompressorDisplaysTest, CompressorDragWritesBothParametersAndStopsAtTheirRangeEnds)
{
    auto compressor = makeCompressor();
    auto& window = *compressor->window;
    const auto centre = window.getLocalBounds().getCentre().toFloat();
    const auto size = (float) window.getWidth();

    // Along the diagonal (right and up): along moves, across keeps its value but is written too.
    int acrossWrites = 0;
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        explicit Counter (int& c) : count (c) {}
        void parameterValueChanged (int, float) override { ++count; }
        void parameterGestureChanged (int, bool) override {}
        int& count;
    } counter (acrossWrites);
    window.acrossParameter->addListener (&counter);

    // On the 140 × 140 view the step is 35 pixels each way, 2 × 35 × 0.7071 ≈ 49.5 pixels along
    // the diagonal. Divided by hypot (140, 140) ≈ 198, that raises Ratio's normalised value by
    // 0.25.
    const auto diagonalStep = 0.25f * size;
    drag (window, centre, { centre + juce::Point<float> (diagonalStep, -diagonalStep) });
    const auto alongNormalised = window.alongParameter->getNormalisableRange().convertTo0to1 (valueOf (along));
    const auto expectedAlong = window.alongParameter->getNormalisableRange().convertTo0to1 (4.0f) + 2.0f * diagonalStep * 0.7071f / std::hypot (size, (float) window.getHeight());
    EXPECT_NEAR (alongNormalised, expectedAlong, 1.0e-4f);
    EXPECT_NEAR (valueOf (across), 6.0f, 1.0e-4f);
    // The listener counts notifications, so an unchanged Knee written once during the drag counts
    // 1.
    EXPECT_EQ (acrossWrites, 1) << "written at the drag step although it did not move";

    // Far outside the view both stop at their range ends.
    drag (window, centre, { centre + juce::Point<float> (10.0f * size, -10.0f * size) });
    // The fixture's ranges: Ratio 1–20 and Knee 0–24, so huge drags land exactly on those ends.
    EXPECT_FLOAT_EQ (valueOf (along), 20.0f);
    drag (window, centre, { centre + juce::Point<float> (10.0f * size, 10.0f * size) });
    EXPECT_FLOAT_EQ (valueOf (across), 24.0f);
    drag (window, centre, { centre - juce::Point<float> (10.0f * size, 10.0f * size) });
    EXPECT_FLOAT_EQ (valueOf (across), 0.0f);

    window.acrossParameter->removeListener (&counter);

    // Every press is its own undo step; a right press edits nothing.
    compressorState.copyState();
    // The drags above each left an undo step.
    EXPECT_TRUE (compressorUndo.canUndo());
    // A right press followed by a drag leaves Knee at the 0 the last left drag set.
    window.mouseDown (mouseEvent (window, centre, true));
    window.mouseDrag (mouseEvent (window, centre + juce::Point<float> (30.0f, 30.0f), true));
    EXPECT_FLOAT_EQ (valueOf (across), 0.0f);
}

TEST_F (CompressorDisplaysTest, DoubleCompressorMovesBothThresholdsTogetherUntilTheFloor)
{
    auto compressor = makeDouble();
    auto& window = *compressor->window;
    const auto h = (float) window.getHeight();
    const auto x = 0.5f * (float) window.getWidth();

    // A quarter of the height is 15 dB; the pair keeps its 20 dB distance.
    drag (window, { x, 0.5f * h }, { { x, 0.75f * h } });
    EXPECT_NEAR (valueOf (upper), -25.0f, 1.0e-3f);
    EXPECT_NEAR (valueOf (lower), -45.0f, 1.0e-3f);

    // Further down the lower stops at -60 first, then the upper follows it there.
    drag (window, { x, 0.0f }, { { x, 0.3f * h }, { x, 2.0f * h } });
    EXPECT_FLOAT_EQ (valueOf (lower), -60.0f);
    EXPECT_FLOAT_EQ (valueOf (upper), -60.0f);
    EXPECT_TRUE (window.thresholdDrag.grabbed.empty()) << "mouse-up releases the grabs";

    // The container's tick takes the new thresholds and the live level, once.
    liveProcessor.runs[oneLive][0] = -30.0f;
    EXPECT_TRUE (window.pullSources());
    EXPECT_FLOAT_EQ (window.upperThreshold, -60.0f);
    EXPECT_FLOAT_EQ (window.level, -30.0f);
    EXPECT_FALSE (window.pullSources());
}

TEST_F (CompressorDisplaysTest, DoubleCompressorFillsTheLevelOnlyWhileTheMeterIsShown)
{
    auto compressor = makeDouble();
    auto& window = *compressor->window;
    // Upper at 0 and lower at -60 give the widest span, so the sampled pixel lies in the filled
    // area.
    setValue (upper, 0.0f);
    setValue (lower, -60.0f);
    liveProcessor.runs[oneLive][0] = -30.0f;
    compressor->refresh();

    // Low in the middle-left the curve area (below the curve) holds the 0x33 accent fill.
    const auto sample = [&window]
    { return PaintTestSupport::paintComponent (window).getPixelAt (window.getWidth() / 4, window.getHeight() - 3); };
    const auto filled = sample();
    EXPECT_GT (filled.getAlpha(), 0x20);
    EXPECT_GT (filled.getBlue(), filled.getRed());

    // With the meter hidden the same pixel paints fully transparent.
    compressor->meterShown = false;
    EXPECT_EQ (sample().getAlpha(), 0);
}

TEST_F (CompressorDisplaysTest, RightClickOffersBothThresholdsUpperFirst)
{
    auto compressor = makeDouble();
    RecordingDelegate recorder;
    // No delegate is set yet, so nothing is recorded.
    compressor->mouseDown (mouseEvent (*compressor, { 5.0f, 5.0f }, true));
    EXPECT_TRUE (recorder.requests.empty()) << "no delegate, no request";

    compressor->delegate = &recorder;
    // The left press asks for nothing; only the later right press records one request, with two
    // entries and upper first.
    compressor->mouseDown (mouseEvent (*compressor, { 5.0f, 5.0f }));
    compressor->mouseDown (mouseEvent (*compressor, { 5.0f, 5.0f }, true));
    ASSERT_EQ (recorder.requests.size(), 1u);
    ASSERT_EQ (recorder.requests[0].size(), 2u);
    EXPECT_EQ (recorder.requests[0][0].caption, "UPPER THRESHOLD");
    EXPECT_EQ (recorder.requests[0][0].parameter, described (upper));
    EXPECT_EQ (recorder.requests[0][1].parameter, described (lower));
}
