/*
 * Tests the sample view container over its own parameter state, which holds eight sample roles
 * plus a Sample ParameterUI at index 8. That ParameterUI is passed to the container as its first
 * argument. makeContainer attaches the container before sizing it. roleValue and setRole read and
 * write plain values through each ranged parameter's 0..1 conversion. The tests cover the values
 * applied on attach and the rule that later changes land only on refresh. They also cover how loop
 * mode and switch decide the region and third cursor, how cursor drags write and clamp, and what
 * happens when roles are missing. The last tests cover zooming and panning by drag, and file drops
 * that only a load listener accepts.
 */
#include "../../lookandfeel/PaintTestSupport.h"
#include "../../support/ControlTestFixture.h"
#include "periphery/sample/SampleViewContainer.h"

#include <cmath>

namespace
{
/** A parameter state with the eight roles of a sample control. */
class SampleViewTest : public ControlTest
{
protected:
    static ParameterDescriptions makeRoles()
    {
        ParameterDescriptions d;
        d.byIndex.clear();
        // Start, end, loop and slope run 0..100, so their defaults of 10, 90, 30 and 50 become
        // positions 0.1, 0.9, 0.3 and slope 0.5 on the strip.
        d.add (0, "Reverse", 0.0f, 1.0f, 1, 0.0f);
        d.add (1, "SampleGain", -24.0f, 24.0f, 10, 0.0f);
        d.add (2, "StartPoint", 0.0f, 100.0f, 3, 10.0f);
        d.add (3, "EndPoint", 0.0f, 100.0f, 3, 90.0f);
        d.add (4, "LoopPoint", 0.0f, 100.0f, 3, 30.0f);
        d.add (5, "LoopMode", 0.0f, 2.0f, 1, 0.0f);
        d.add (6, "LoopOn", 0.0f, 1.0f, 1, 1.0f);
        d.add (7, "LoopSlope", 0.0f, 100.0f, 3, 50.0f);
        d.byIndex[8] = std::make_unique<ParameterUI> (8, "Sample", 1);
        return d;
    }

    // Members are initialised in declaration order, so roles (declared first) is built before
    // sampleState calls roles.makeLayout().
    SampleViewTest()
        : roles (makeRoles()),
          sampleState (sampleProcessor, nullptr, "Parameters", roles.makeLayout())
    {
    }

    Parameter* role (int index) const { return dynamic_cast<Parameter*> (roles.byIndex.at (index).get()); }

    std::vector<Parameter*> allRoles() const
    {
        std::vector<Parameter*> list;
        for (int i = 0; i < 8; ++i)
            list.push_back (role (i));
        return list;
    }

    std::unique_ptr<SampleViewContainer> makeContainer (std::vector<Parameter*> list)
    {
        auto container = std::make_unique<SampleViewContainer> (roles.byIndex.at (8).get(), std::move (list), "Sample");
        container->attach (sampleState);
        container->setBounds (0, 0, 400, 160);
        return container;
    }

    float roleValue (int index) const
    {
        auto* ranged = sampleState.getParameter (role (index)->parameterID);
        // getValue is normalised, so it is converted back to the role's plain range. For example,
        // 0.2 of -24..24 reads as -14.4.
        return ranged->convertFrom0to1 (ranged->getValue());
    }

    void setRole (int index, float value)
    {
        auto* ranged = sampleState.getParameter (role (index)->parameterID);
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
    }

    ParameterDescriptions roles;
    LiveValueProcessor sampleProcessor;
    juce::AudioProcessorValueTreeState sampleState;
};
} // namespace

TEST_F (SampleViewTest, AttachAppliesEveryRoleAndChangesWaitForTheTick)
{
    auto container = makeContainer (allRoles());
    auto& strip = *container->view->window->controlView;
    auto& waveform = *container->view->window->waveforms[0];
    // Attach applies every role at once, without a refresh.
    EXPECT_FLOAT_EQ (strip.cursors[0]->position, 0.1f);
    EXPECT_FLOAT_EQ (strip.cursors[1]->position, 0.9f);
    EXPECT_FLOAT_EQ (strip.cursors[2]->position, 0.3f);
    EXPECT_FLOAT_EQ (waveform.firstMarker, 0.1f);
    EXPECT_TRUE (strip.showRegion);
    EXPECT_FLOAT_EQ (strip.regionSlope, 0.5f);

    // -6 dB is 10^(-6 / 20) ≈ 0.5011872 as a linear gain. StartPoint 20 of 0..100 becomes cursor
    // position 0.2. Neither appears until refresh runs.
    setRole (1, -6.0f);
    setRole (2, 20.0f);
    EXPECT_FLOAT_EQ (waveform.gain, 1.0f) << "nothing changes on the calling thread";
    container->refresh();
    EXPECT_NEAR (waveform.gain, 0.5011872f, 1.0e-6f);
    EXPECT_FLOAT_EQ (strip.cursors[0]->position, 0.2f);
    EXPECT_FLOAT_EQ (waveform.secondMarker, 0.9f);
    EXPECT_FALSE (waveform.needsRepaint) << "repainted on the tick";

    setRole (0, 1.0f);
    container->refresh();
    EXPECT_TRUE (waveform.reversed);
}

TEST_F (SampleViewTest, RegionModeAndSwitchDecideTheRegionAndThirdCursor)
{
    auto container = makeContainer (allRoles());
    auto& strip = *container->view->window->controlView;

    struct Case
    {
        float mode, on;
        bool shown;
        float slope;
    };

    // Loop mode 0 with the switch on shows the region with slope 0.5. Mode 1 shows it with slope
    // 0, and mode 2 hides it. With the switch off, the region is hidden but the slope stays at
    // 0.5.
    const Case cases[] = { { 0, 1, true, 0.5f }, { 1, 1, true, 0.0f }, { 2, 1, false, 0.0f }, { 0, 0, false, 0.5f } };

    for (const auto& c : cases)
    {
        setRole (5, c.mode);
        setRole (6, c.on);
        container->refresh();
        EXPECT_EQ (strip.showRegion, c.shown) << "mode " << c.mode << ", switch " << c.on;
        EXPECT_EQ (strip.cursors[2]->isVisible(), c.shown);
        EXPECT_FLOAT_EQ (strip.regionSlope, c.slope);
    }
}

TEST_F (SampleViewTest, CursorDragsWriteTheirParametersAndStopAtTheStripEnds)
{
    auto container = makeContainer (allRoles());
    auto& strip = *container->view->window->controlView;
    auto& second = *strip.cursors[1];
    const auto stripWidth = (float) strip.getWidth();

    const auto dragTo = [&] (float stripX)
    {
        const auto local = juce::Point<float> (stripX - (float) second.getX(), 5.0f);
        second.mouseDown (mouseEvent (second, local));
        EXPECT_TRUE (second.dragging);
        second.mouseDrag (mouseEvent (second, local));
        second.mouseUp (mouseEvent (second, local));
    };

    // 0.6 of the strip width writes EndPoint 60. Drags past either end clamp to 100 and 0.
    dragTo (0.6f * stripWidth);
    EXPECT_NEAR (roleValue (3), 60.0f, 0.01f);
    EXPECT_NEAR (second.getRight(), (int) (0.6f * stripWidth), 1) << "a kind-1 bracket stands left of its position";

    dragTo (2.0f * stripWidth);
    EXPECT_FLOAT_EQ (roleValue (3), 100.0f);
    dragTo (-stripWidth);
    EXPECT_FLOAT_EQ (roleValue (3), 0.0f);
}

TEST_F (SampleViewTest, FewerThanEightParametersLeaveTheMissingRolesOut)
{
    // With only Reverse and SampleGain supplied, the gain still reaches the second waveform:
    // 10^(-6 / 20) ≈ 0.5011872.
    auto container = makeContainer ({ role (0), role (1) });
    setRole (1, -6.0f);
    container->refresh();
    EXPECT_NEAR (container->view->window->waveforms[1]->gain, 0.5011872f, 1.0e-6f);

    // A cursor drag for a role without a parameter writes nothing.
    container->firstCursorChanged (0.5f);
    // StartPoint keeps its default of 10.
    EXPECT_FLOAT_EQ (roleValue (2), 10.0f);
}

TEST_F (SampleViewTest, DraggingZoomsBetweenOneAndTenAndKeepsTheContentCovering)
{
    auto container = makeContainer (allRoles());
    auto& view = *container->view;
    const auto w = (float) view.getWidth(), h = (float) view.getHeight();

    // Pressing shows the anchor on the control strip. Vertical drag distance drives the zoom, and
    // one full height down takes the width factor from 1 to 4.
    view.mouseDown (mouseEvent (view, { 0.5f * w, 0.0f }));
    EXPECT_TRUE (view.window->controlView->showAnchor);
    view.mouseDrag (mouseEvent (view, { 0.5f * w, h }));
    EXPECT_FLOAT_EQ (view.widthFactor, 4.0f) << "a whole height down from no zoom";
    EXPECT_EQ (view.window->getWidth(), (int) (4.0f * w));

    // Three heights down clamps the factor at 10. panOffset stays between 1 - factor and 0, so the
    // zoomed window still covers the whole view.
    view.mouseDrag (mouseEvent (view, { 0.5f * w, 3.0f * h }));
    EXPECT_FLOAT_EQ (view.widthFactor, 10.0f);
    EXPECT_LE (view.panOffset, 0.0f);
    EXPECT_GE (view.panOffset, 1.0f - view.widthFactor);

    // Far above the start, the factor clamps back to 1.
    view.mouseDrag (mouseEvent (view, { 0.5f * w, -5.0f * h }));
    EXPECT_FLOAT_EQ (view.widthFactor, 1.0f);

    // Fully zoomed out, dragging right does not move the content.
    view.mouseDrag (mouseEvent (view, { w, -5.0f * h }));
    EXPECT_FLOAT_EQ (view.panOffset, 0.0f);
    EXPECT_EQ (view.window->getX(), 0);

    // The waveforms show the visible part of the sample.
    view.mouseDrag (mouseEvent (view, { w, -4.0f * h }));
    const auto& waveform = *view.window->waveforms[0];
    // Worked: with factor 4 and panOffset -1, the visible part runs from 0.25 to 0.5 of the
    // sample.
    EXPECT_NEAR (waveform.visibleStart, -view.panOffset / view.widthFactor, 1.0e-6f);
    EXPECT_NEAR (waveform.visibleEnd, (1.0f - view.panOffset) / view.widthFactor, 1.0e-6f);
}

TEST_F (SampleViewTest, DroppedFilesReachOnlyALoadListener)
{
    auto container = makeContainer (allRoles());
    auto& view = *container->view;
    const auto wildcard = view.getWildcardForAllFormats();
    // The wildcard is a comma-separated list of patterns with no trailing comma.
    EXPECT_TRUE (wildcard.contains ("*.wav,")) << wildcard;
    EXPECT_TRUE (wildcard.contains ("*.aiff")) << wildcard;
    EXPECT_FALSE (wildcard.endsWith (","));

    // The inner block writes a 64-sample mono 16-bit WAV. The writer is destroyed at the block's
    // end, so the file is complete before any reader opens it.
    juce::TemporaryFile file (".wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file.getFile()), 44100.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        juce::AudioBuffer<float> samples (1, 64);
        samples.clear();
        writer->writeFromAudioSampleBuffer (samples, 0, 64);
    }

    const juce::StringArray files { file.getFile().getFullPathName() };
    EXPECT_FALSE (view.isInterestedInFileDrag (files)) << "refused without a listener";

    struct Listener : SampleLoadListener
    {
        // The listener accepts only readers that exist and are exactly 64 samples long.
        bool isInterestedInReader (juce::AudioFormatReader* reader) override { return reader != nullptr && reader->lengthInSamples == 64; }
        void audioFileLoaded (juce::AudioFormatReader* reader) override { loadedLength = reader->lengthInSamples; }
        juce::int64 loadedLength = 0;
    } listener;

    view.loadListener = &listener;
    EXPECT_TRUE (view.isInterestedInFileDrag (files));
    // A path with no file behind it is refused even with the listener set.
    EXPECT_FALSE (view.isInterestedInFileDrag ({ file.getFile().getSiblingFile ("missing.wav").getFullPathName() }));

    // Entering sets dragOver, and dropping clears it and hands the 64-sample reader to the
    // listener.
    view.fileDragEnter (files, 5, 5);
    EXPECT_TRUE (view.dragOver);
    view.filesDropped (files, 5, 5);
    EXPECT_FALSE (view.dragOver);
    EXPECT_EQ (listener.loadedLength, 64);
}
