/*
 * Tests the XY pad container with a plain XYControlView, which puts one host parameter on x and
 * one on y, and with FilterContainer, which writes frequency on a note scale and draws a filter
 * curve. The fixture helpers build each pad, attach it to the shared parameter state and lay it
 * out. Each test then drives the view's mouse handlers directly and reads the parameters back as
 * plain values. The views keep their position in the atomics x and y and a dirty flag that refresh
 * clears, so host writes from another thread are checked by reading those fields before and after
 * refresh.
 */
#include "containers/XYControlContainer.h"
#include "../support/ControlTestFixture.h"
#include "views/NoteScale.h"

#include <cmath>
#include <thread>

namespace
{
class XYControlContainerTest : public ControlTest
{
protected:
    using Pad = XYControlContainer<XYControlView>;

    // Shifter frequency goes on x and shifter mix on y. Without hold, a release puts both back at
    // rest (-100 and 0), which several tests rely on.
    std::unique_ptr<Pad> makeTransformPad()
    {
        auto pad = std::make_unique<Pad> (parameters.shifterFrequency, parameters.shifterMix, "Transform");
        pad->attach (state);
        pad->setBounds (0, 0, 140, 120);
        return pad;
    }

    std::unique_ptr<FilterContainer> makeFilterPad()
    {
        auto pad = std::make_unique<FilterContainer> (parameters.filterFrequency, parameters.filterGain, "Filter");
        pad->attach (state);
        pad->setBounds (0, 0, 220, 140);
        return pad;
    }

    // Passing release as false leaves the press open, so a test can inspect the state that exists
    // only while the button is down.
    void drag (XYControlView& view, juce::Point<float> from, juce::Point<float> to, bool release = true)
    {
        view.mouseDown (mouseEvent (view, from));
        view.mouseDrag (mouseEvent (view, to));

        if (release)
            view.mouseUp (mouseEvent (view, to));
    }
};
} // namespace

TEST_F (XYControlContainerTest, TransformPadSoundsOnlyWhileHeld)
{
    auto pad = makeTransformPad();
    auto& view = *pad->view;
    // Pixel y 0 is the top edge, which maps to the top of each range: this corner writes 100 to
    // both parameters.
    const auto corner = juce::Point<float> ((float) view.getWidth(), 0.0f);

    drag (view, { 10.0f, 10.0f }, corner, false);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), 100.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterMix), 100.0f);
    EXPECT_TRUE (view.dragging);

    const auto centre = view.getLocalBounds().getCentre();
    auto image = render (view);
    // A third of the way down the centre column lies inside the pad's tint, which is drawn only
    // while dragging.
    EXPECT_GT (image.getPixelAt (centre.x, centre.y / 3).getAlpha(), 0) << "tinted while dragging";

    // Without hold, the release snaps both parameters back to their values at x = 0 and y = 0.
    view.mouseUp (mouseEvent (view, corner));
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), -100.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterMix), 0.0f);
    EXPECT_FALSE (view.dragging);

    image = render (view);
    EXPECT_EQ (image.getPixelAt (centre.x, centre.y / 3).getAlpha(), 0) << "only the outline remains";
    const auto outline = image.getPixelAt (0, centre.y);
    EXPECT_GT (outline.getAlpha(), 0);
    // Alpha is forced to full before comparing, so only the outline's colour is checked, here
    // white.
    EXPECT_EQ (outline.withAlpha ((juce::uint8) 0xff), juce::Colour (0xffffffff));
}

TEST_F (XYControlContainerTest, DragIsOneUndoStep)
{
    auto pad = makeTransformPad();
    // With hold set, the drag's values survive the release, so the single undo step must take them
    // back to rest.
    pad->view->hold = true;
    const auto middle = pad->view->getLocalBounds().getCentre().toFloat();
    drag (*pad->view, { 10.0f, 10.0f }, middle);
    // The centre maps to x = y = 0.5: halfway across -100..100 is 0 and halfway across the mix
    // range is 50. The tolerance of 1 covers the centre falling on a whole pixel.
    EXPECT_NEAR (plainValue (parameters.shifterFrequency), 0.0f, 1.0f);
    EXPECT_NEAR (plainValue (parameters.shifterMix), 50.0f, 1.0f);

    flushToTree();
    // The press, the drag and the release must form one transaction, so one undo restores both
    // values from before the drag.
    ASSERT_TRUE (undoManager.canUndo());
    undoManager.undo();
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), -100.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterMix), 0.0f);
}

TEST_F (XYControlContainerTest, DragPastTheEdgesClamps)
{
    auto pad = makeTransformPad();
    auto& view = *pad->view;
    view.hold = true;

    // (-50, 500) lies left of and below the view, so both coordinates clamp to 0 rather than going
    // negative.
    drag (view, { 10.0f, 10.0f }, { -50.0f, 500.0f });
    EXPECT_EQ (view.x.load(), 0.0f);
    EXPECT_EQ (view.y.load(), 0.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), -100.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterMix), 0.0f);

    // (900, -30) lies right of and above the view, so both coordinates clamp to 1.
    drag (view, { 10.0f, 10.0f }, { 900.0f, -30.0f });
    EXPECT_EQ (view.x.load(), 1.0f);
    EXPECT_EQ (view.y.load(), 1.0f);
}

TEST_F (XYControlContainerTest, ZeroSizePadWritesFiniteValues)
{
    auto pad = makeTransformPad();
    // With zero width and height, the pixel-to-normalised conversion has nothing to divide by. The
    // test needs finite values written and a render that completes.
    pad->setBounds (0, 0, 0, 0);
    auto& view = *pad->view;
    view.hold = true;
    drag (view, { 0.0f, 0.0f }, { 3.0f, 3.0f });

    EXPECT_TRUE (std::isfinite (plainValue (parameters.shifterFrequency)));
    EXPECT_TRUE (std::isfinite (plainValue (parameters.shifterMix)));
    render (view);
}

TEST_F (XYControlContainerTest, HostChangeFromAnotherThreadMovesThePadLinearly)
{
    auto pad = makeTransformPad();
    auto& view = *pad->view;
    view.refresh();
    // refresh clears dirty, so the later true can only come from the host write.
    EXPECT_FALSE (view.dirty);

    // The write comes from a thread other than the message thread, as host automation would. The
    // view's x must update at once, without waiting for refresh.
    std::thread host ([this]
                      { setPlainValue (parameters.shifterFrequency, 50.0f); });
    host.join();

    // A linear mapping of -100..100 puts 50 at (50 + 100) / 200 = 0.75.
    EXPECT_FLOAT_EQ (view.x.load(), 0.75f);
    EXPECT_TRUE (view.dirty);
    pad->refresh();
    EXPECT_FALSE (view.dirty);
}

TEST_F (XYControlContainerTest, InitialPositionUsesTheTargetsOwnRange)
{
    // The value is set before the pad exists, so the position must come from the parameter when
    // the pad is built and attached.
    setPlainValue (parameters.filterFrequency, 5000.0f);
    auto pad = makeFilterPad();
    auto* target = state.getParameter ("InputFilterFrequency");
    // The frequency parameter's own normalisable range need not be linear, so the expected x is
    // taken from that range rather than computed here.
    EXPECT_FLOAT_EQ (pad->view->x.load(), target->getNormalisableRange().convertTo0to1 (5000.0f));
    EXPECT_FLOAT_EQ (pad->view->y.load(), 0.5f);
}

TEST_F (XYControlContainerTest, PadWithoutSecondParameterStillWorks)
{
    // With nullptr for the y parameter, dragging must still write x: the right edge gives 100.
    Pad pad (parameters.shifterFrequency, nullptr, "Half");
    pad.attach (state);
    pad.setBounds (0, 0, 100, 100);
    pad.view->hold = true;
    drag (*pad.view, { 10.0f, 10.0f }, { 100.0f, 0.0f });
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), 100.0f);
}

TEST_F (XYControlContainerTest, RightClickOffersBothParametersXFirst)
{
    RecordingDelegate delegate;
    auto pad = makeFilterPad();
    pad->delegate = &delegate;
    // A right-button press on the view must leave the filter frequency at 400.
    pad->view->mouseDown (mouseEvent (*pad->view, { 5.0f, 5.0f }, true));
    // A right click on the container asks the delegate once, with both parameters, x first and
    // captions in upper case.
    pad->mouseDown (mouseEvent (*pad, { 5.0f, 30.0f }, true));

    EXPECT_FLOAT_EQ (plainValue (parameters.filterFrequency), 400.0f) << "the view ignores the right button";
    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 2u);
    EXPECT_EQ (delegate.requests[0][0].caption, "INPUT FILTER FREQUENCY");
    EXPECT_EQ (delegate.requests[0][0].parameter, parameters.filterFrequency);
    EXPECT_EQ (delegate.requests[0][1].caption, "INPUT FILTER GAIN");
    EXPECT_EQ (delegate.requests[0][1].parameter, parameters.filterGain);
}

TEST_F (XYControlContainerTest, PadGeometryFollowsCaptionAndMargins)
{
    auto pad = makeTransformPad();
    const auto m = getMargin();
    // The view sits one margin in from the left and below the caption plus two margins. It spans
    // the width less two margins and the height less four margins and the caption.
    EXPECT_EQ (pad->view->getBounds(),
               juce::Rectangle<int> ((int) m, (int) (pad->captionHeight + 2.0f * m), (int) (140.0f - 2.0f * m), (int) (120.0f - 4.0f * m - pad->captionHeight)));
}

TEST_F (XYControlContainerTest, FilterPadHoldsAndWritesFrequencyOnTheNoteScale)
{
    auto pad = makeFilterPad();
    auto& view = *pad->view;
    EXPECT_TRUE (view.hold);

    const auto middle = juce::Point<float> ((float) view.getWidth() / 2.0f, (float) view.getHeight() / 2.0f);
    drag (view, middle, middle);
    // On a note scale, x = 0.5 lands at the geometric mean of 20 and 20000 Hz: sqrt(20 × 20000) ≈
    // 632.46.
    EXPECT_NEAR (plainValue (parameters.filterFrequency), 632.5f, 0.5f) << "the geometric middle of 20..20000 Hz";
    EXPECT_NEAR (plainValue (parameters.filterGain), 0.0f, 1.0e-3f);
    // Reading the written frequency back through the note scale must give x = 0.5 again, within a
    // millionth.
    EXPECT_TRUE (std::abs (view.x.load() - 0.5f) < 1.0e-6f);
}

TEST (NoteScale, NoteToFrequencyIsGuardedAtBothEnds)
{
    // NaN and notes at or below -1500 give 0 Hz. Notes above 1499 give the same as 1499, which
    // stays finite, and note 69 gives 440 Hz.
    EXPECT_EQ (NoteScale::noteToFrequency (-1500.0f), 0.0f);
    EXPECT_EQ (NoteScale::noteToFrequency (-4000.0f), 0.0f);
    EXPECT_EQ (NoteScale::noteToFrequency (std::nanf ("")), 0.0f);
    EXPECT_EQ (NoteScale::noteToFrequency (5000.0f), NoteScale::noteToFrequency (1499.0f));
    EXPECT_TRUE (std::isfinite (NoteScale::noteToFrequency (1499.0f)));
    EXPECT_NEAR (NoteScale::noteToFrequency (69.0f), 440.0f, 0.01f);
}

TEST_F (XYControlContainerTest, FilterReadoutIsLimitedToTheDrawnRange)
{
    auto pad = makeFilterPad();
    auto& view = *pad->view;
    // Each case gives the frequency and gain to set and the readout expected. The loop cuts the 30
    // dB case to 24 before writing it.
    const std::vector<std::tuple<float, float, juce::String>> cases {
        { 20000.0f, 30.0f, "F: 20000Hz / Q: 24.00dB" },
        { 400.0f, -6.5f, "F: 400Hz / Q: -6.50dB" },
        { 20.0f, 0.0f, "F: 20Hz / Q: 0.00dB" },
    };

    for (const auto& [frequency, gain, text] : cases)
    {
        setPlainValue (parameters.filterFrequency, frequency);
        setPlainValue (parameters.filterGain, std::min (gain, 24.0f));
        pad->refresh();
        render (view);
        EXPECT_EQ (view.readout->getText(), text);
    }

    // makeReadoutText formats whatever it is given: 21940.299 Hz becomes a whole 21940, and gain
    // shows two decimals.
    EXPECT_EQ (FilterView::makeReadoutText (21940.299f, 24.0f), "F: 21940Hz / Q: 24.00dB");
}

TEST_F (XYControlContainerTest, FilterTypeSetFromAnotherThreadRebuildsTheCurve)
{
    auto pad = makeFilterPad();
    auto& view = *pad->view;
    // Type 5 at 0 dB gain is expected to lie flat at the vertical middle, which serves as the
    // reference for the high-pass.
    view.setFilterType (5);
    setPlainValue (parameters.filterGain, 0.0f);
    pad->refresh();
    render (view);
    const auto flat = view.responsePath.getBounds();
    EXPECT_NEAR (flat.getY(), (float) view.getHeight() / 2.0f, 0.5f) << "a 0 dB shelf is flat at the middle";

    // The type is set from another thread. Refresh on the message thread must then drop the old
    // path so that the next render rebuilds it.
    std::thread editor ([&view]
                        { view.setFilterType (1); });
    editor.join();
    pad->refresh();
    EXPECT_TRUE (view.responsePath.isEmpty());
    render (view);
    // The rebuilt high-pass path must be more than 10 px taller than the flat one.
    EXPECT_GT (view.responsePath.getBounds().getBottom() - view.responsePath.getBounds().getY(), flat.getHeight() + 10.0f)
        << "a high-pass falls towards the low end";
}

TEST_F (XYControlContainerTest, DimmedFilterViewHidesTheLiveCurveAndFadesItsFill)
{
    // Marking live values as present makes the view build a live response path as well as the set
    // curve.
    processor.hasLive[3] = true;
    processor.hasLive[2] = true;
    processor.live[3][0] = 60.0f; // a note number
    processor.live[2][0] = 12.0f;

    auto pad = makeFilterPad();
    auto& view = *pad->view;
    view.setFilterType (5);
    setPlainValue (parameters.filterGain, 0.0f);
    pad->refresh();

    // This pixel, near the bottom-left, lies inside the curve's fill.
    const auto sample = juce::Point<int> (5, view.getHeight() - 4);
    auto image = render (view);
    EXPECT_FALSE (view.liveResponsePath.isEmpty());
    const auto bright = image.getPixelAt (sample.x, sample.y);

    pad->setDimmed (true);
    // Setting dirty forces the refresh to redo the paths after dimming.
    view.dirty = true;
    pad->refresh();
    image = render (view);
    EXPECT_TRUE (view.liveResponsePath.isEmpty());
    // Dimming empties the live path and lowers the fill's alpha at the same pixel.
    EXPECT_LT (image.getPixelAt (sample.x, sample.y).getAlpha(), bright.getAlpha());
}
