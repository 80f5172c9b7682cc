/*
 * Checks the two-filter response display: how sortDoubleFilterRecords splits parameters into
 * filter A and filter B, the combined biquad response path and its axis mapping, accent colours,
 * the on switches, handle dragging, right-click requests, readouts and live-value redraws. Each
 * test builds a DoubleFilterContainer with makeFilters and then works on its view directly.
 * Parameters are read and written through the fixture's pairValue and setPairValue. A parameter
 * change reaches the view's normalised values at once, while button states and cached paths follow
 * only on refresh, so several tests call refresh before checking. undoSteps counts the undo
 * transactions a gesture left behind and undoes them.
 */
#include "../../lookandfeel/PaintTestSupport.h"
#include "../doubleslider/FrequencyPairFixture.h"
#include "periphery/doublefilter/DoubleFilterContainer.h"

#include <cmath>

namespace
{
class DoubleFilterTest : public FrequencyPairTest
{
protected:
    // Filter A carries frequency, gain and resonance. Passing false leaves its switch null, and
    // the container then builds no toggle for it.
    DoubleFilterRecord recordA (bool withSwitch = true) const
    {
        return { pair (lowPassFrequency), pair (lowPassGain), pair (lowPassRes), withSwitch ? pair (lowPassOn) : nullptr };
    }

    // Filter B has no resonance, so its third entry is always null.
    DoubleFilterRecord recordB (bool withSwitch = true) const
    {
        return { pair (highPassFrequency), pair (highPassGain), nullptr, withSwitch ? pair (highPassOn) : nullptr };
    }

    // attach comes first so that the view starts from the current parameter values, including both
    // switches. The 300 by 160 bounds give the handles and curve room, and the closing refresh
    // lets the first checks see what a timer tick would leave.
    std::unique_ptr<DoubleFilterContainer> makeFilters (bool switchA = true, bool switchB = true)
    {
        auto filters = std::make_unique<DoubleFilterContainer> (recordA (switchA), recordB (switchB), "Filters");
        filters->attach (pairState);
        filters->setBounds (0, 0, 300, 160);
        filters->refresh();
        return filters;
    }

    // Sends only the press, at an integer point converted to float. Callers that need the gesture
    // closed send mouseUp themselves.
    static void press (DoubleFilterView& view, juce::Point<int> at)
    {
        view.mouseDown (mouseEvent (view, at.toFloat()));
    }
};
} // namespace

TEST_F (DoubleFilterTest, ParametersAreSortedIntoTheTwoFiltersByUnit)
{
    // Units 2, 8, 10 with "Res", 10 and 8: filter A gets all four kinds, B only a frequency.
    const auto [a, b] = sortDoubleFilterRecords ({ pair (lowPassOn), pair (lowPassFrequency), pair (lowPassRes), pair (lowPassGain), parameters.duckerMeter, pair (shape), pair (highPassFrequency) });

    // The switch is passed first and two unrelated parameters sit among the filter ones. Even so,
    // each filter parameter lands in its own slot, and neither the ducker meter nor shape appears
    // in either record.
    EXPECT_EQ (a.switchParameter, pair (lowPassOn));
    EXPECT_EQ (a.frequency, pair (lowPassFrequency));
    EXPECT_EQ (a.third, pair (lowPassRes));
    EXPECT_EQ (a.level, pair (lowPassGain));
    EXPECT_EQ (b.frequency, pair (highPassFrequency));
    // No high pass gain or switch was passed, so B's other slots stay null rather than borrowing
    // A's.
    EXPECT_EQ (b.level, nullptr);
    EXPECT_EQ (b.third, nullptr);
    EXPECT_EQ (b.switchParameter, nullptr);
}

TEST_F (DoubleFilterTest, ResponseIsTheProductOfTheSwitchedOnFilters)
{
    BiquadCoefficients lowPass;
    // The magnitude is 1 at the bottom of biquadMagnitude's frequency argument and 0 at 1.0, the
    // shape a low pass must have before the paths below can be trusted.
    designBiquad (lowPass, 1000.0f, 0.0f, 0.0f, biquadLowPass);
    EXPECT_NEAR (biquadMagnitude (lowPass, 1.0e-6), 1.0, 1.0e-4);
    EXPECT_NEAR (biquadMagnitude (lowPass, 1.0), 0.0, 1.0e-4);

    // Nothing on: flat at 0 dB across the width, at half height.
    const auto flat = makeDoubleFilterResponsePath ({ 1000.0f, 0.0f, 0.0f, biquadLowPass, false }, { 100.0f, 0.0f, 0.0f, biquadHighPass, false }, 100, 80);
    // With a height of 80, 0 dB sits at y 40 and the path is closed to the bottom edge. Its bounds
    // therefore run from y 40 down 40 units, across the full width of 100.
    EXPECT_EQ (flat.getBounds(), juce::Rectangle<float> (0.0f, 40.0f, 100.0f, 40.0f));

    // Both on: the band between them stays near 0 dB, both ends fall to the bottom.
    const auto band = makeDoubleFilterResponsePath ({ 2000.0f, 0.0f, 0.0f, biquadLowPass, true }, { 200.0f, 0.0f, 0.0f, biquadHighPass, true }, 110, 80);
    // 630 Hz lies between the 200 Hz high pass and the 2000 Hz low pass, near their geometric
    // middle, so a point 2 units below the 0 dB line is inside the fill. Near either end, at y 60,
    // the curve has already dropped below that point.
    EXPECT_TRUE (band.contains (frequencyToAxisX (630.0f, 110.0f), 42.0f));
    EXPECT_FALSE (band.contains (1.0f, 60.0f));
    EXPECT_FALSE (band.contains (108.0f, 60.0f));
}

TEST_F (DoubleFilterTest, AxisLimitsFrequenciesAndLevelsToItsEdges)
{
    EXPECT_FLOAT_EQ (frequencyToAxisX (5.0f, 220.0f), 0.0f);
    // 30000 Hz is clamped to 21940.299 Hz rather than to the right edge. The next line places that
    // point at width times log2(f / 12) / 11, which is about 216.7 of 220.
    EXPECT_FLOAT_EQ (frequencyToAxisX (30000.0f, 220.0f), frequencyToAxisX (21940.299f, 220.0f));
    EXPECT_NEAR (frequencyToAxisX (21940.299f, 220.0f), 220.0f * std::log2 (21940.299f / 12.0f) / 11.0f, 1.0e-3f);
    // A NaN frequency lands at the left edge instead of carrying NaN into the path.
    EXPECT_FLOAT_EQ (frequencyToAxisX (std::nanf (""), 220.0f), 0.0f);
    // Y grows downwards: +30 dB clamps to the top, -30 dB to the bottom, and 0 dB sits at half
    // height, 48 of 96.
    EXPECT_FLOAT_EQ (levelToAxisY (30.0f, 96.0f), 0.0f);
    EXPECT_FLOAT_EQ (levelToAxisY (-30.0f, 96.0f), 96.0f);
    EXPECT_FLOAT_EQ (levelToAxisY (0.0f, 96.0f), 48.0f);
}

TEST_F (DoubleFilterTest, AccentColourGivesFilterALighterAndFilterBADarkerShade)
{
    auto filters = makeFilters();
    auto& view = *filters->view;

    EXPECT_EQ (view.colourB, juce::Colour (0xff0099ce));
    EXPECT_EQ (view.colourA, juce::Colour (0xff2ac3f9));
    EXPECT_EQ (view.switchB->accentColour, juce::Colour (0xff0099ce));
    EXPECT_EQ (view.switchA->accentColour, juce::Colour (0xff2ac3f9));

    filters->setAccentColour (juce::Colour (0xff54bd61));
    EXPECT_EQ (view.viewColour, juce::Colour (0xff54bd61));
    // colourB is derived from the accent rather than copied. The accent itself goes to viewColour,
    // and B gets the darker shade shown.
    EXPECT_EQ (view.colourB, juce::Colour ((juce::uint8) 70, (juce::uint8) 157, (juce::uint8) 80));
}

TEST_F (DoubleFilterTest, SwitchesFollowTheirParametersAndFitTheView)
{
    auto filters = makeFilters();
    auto& view = *filters->view;

    ASSERT_NE (view.switchA, nullptr);
    ASSERT_NE (view.switchB, nullptr);
    EXPECT_TRUE (view.normalisedA.switchedOn.load()) << "attach reads the switch values";
    EXPECT_TRUE (view.normalisedB.switchedOn.load());
    EXPECT_FALSE (view.switchA->captionVisible);
    EXPECT_FALSE (view.switchA->lookAndFeel.fitSquare);
    EXPECT_EQ (view.switchA->button->getBounds(), view.switchA->getLocalBounds()) << "the toggle fills the button";
    EXPECT_EQ (view.switchA->lookAndFeel.onText, "LP");
    EXPECT_EQ (view.switchB->lookAndFeel.onText, "HP");

    // The parameter change updates normalisedB at once, but the button's toggle state waits for
    // refresh.
    setPairValue (highPassOn, 0.0f);
    EXPECT_FALSE (view.normalisedB.switchedOn.load());
    filters->refresh();
    EXPECT_FALSE (view.switchB->button->getToggleState()) << "the editor's tick reaches the button";

    filters->setDimmed (true);
    EXPECT_TRUE (view.switchA->dimmed);
    EXPECT_TRUE (view.switchB->dimmed);
    EXPECT_TRUE (view.dimmed);
}

TEST_F (DoubleFilterTest, WithoutSwitchesBothFiltersStayOffAndAClickDoesNothing)
{
    auto filters = makeFilters (false, false);
    auto& view = *filters->view;

    // With null switches the view builds no toggles. The calls below run with both switches null,
    // so none of them may touch either.
    EXPECT_EQ (view.switchA, nullptr);
    EXPECT_EQ (view.switchB, nullptr);
    filters->setAccentColour (juce::Colour (0xffffa600));
    filters->setDimmed (true);
    filters->setDimmed (false);
    filters->refresh();

    const auto frequency = pairValue (lowPassFrequency);
    // Both filters count as off, so the press picks no handle: no drag starts, the frequency is
    // untouched and no undo step is written.
    press (view, { 20, 20 });
    EXPECT_FALSE (view.dragging);
    EXPECT_FLOAT_EQ (pairValue (lowPassFrequency), frequency);
    EXPECT_EQ (undoSteps(), 0);

    // A flat curve at 0 dB and no handle: the lower half is filled, the upper is not.
    const auto image = render (view);
    // Pixels at three quarters and one quarter of the height lie below and above the mid-height 0
    // dB line.
    EXPECT_GT (image.getPixelAt (view.getWidth() / 2, view.getHeight() * 3 / 4).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (view.getWidth() / 2, view.getHeight() / 4).getAlpha(), 0);
    EXPECT_TRUE (view.handlePathA.isEmpty());
    EXPECT_TRUE (view.handlePathB.isEmpty());
}

TEST_F (DoubleFilterTest, DragMovesThePickedFilterAndStopsAtTheEdges)
{
    auto filters = makeFilters();
    auto& view = *filters->view;

    // Equal distance from both handles takes B.
    view.handleA.set ({ 100, 50 });
    view.handleB.set ({ 140, 50 });
    // The handles sit at (100, 50) and (140, 50). The press at (120, 80) is sqrt(400 + 900) from
    // each, and the tie goes to B.
    press (view, { 120, 80 });
    EXPECT_TRUE (view.dragging);
    EXPECT_FALSE (view.grabbedA);

    // Outside the view the position is clamped: B's frequency to its maximum, its level to its minimum.
    view.mouseDrag (mouseEvent (view, { 5000.0f, 5000.0f }));
    view.mouseUp (mouseEvent (view, { 5000.0f, 5000.0f }));
    EXPECT_FALSE (view.dragging);
    EXPECT_NEAR (pairValue (highPassFrequency), 20000.0f, 0.5f);
    EXPECT_FLOAT_EQ (pairValue (highPassGain), -24.0f);
    EXPECT_NEAR (view.normalisedB.x.load(), 1.0f, 1.0e-5f);
    // Moves the first drag's values into the state's tree, as undoSteps also does, so that drag's
    // step is closed before the next gesture.
    pairState.copyState();

    // A single switched-on filter is always the one picked; x follows the note scale.
    setPairValue (highPassOn, 0.0f);
    const auto w = (float) view.getWidth();
    const auto h = (float) view.getHeight();
    press (view, { (int) (0.5f * w), (int) (0.25f * h) });
    view.mouseUp (mouseEvent (view, { 0.5f * w, 0.25f * h }));
    EXPECT_TRUE (view.grabbedA);
    // Half the width is the middle of the note scale between 20 and 20000 Hz, their geometric mean
    // of about 632 Hz. A quarter of the height gives 24 - 0.25 * 48 = 12 dB.
    EXPECT_NEAR (pairValue (lowPassFrequency), std::sqrt (20.0f * 20000.0f), 20.0f);
    EXPECT_NEAR (pairValue (lowPassGain), 12.0f, 0.5f);
    EXPECT_EQ (undoSteps(), 2) << "one step per drag";
}

TEST_F (DoubleFilterTest, RightClickOffersFilterBFirst)
{
    auto filters = makeFilters();
    RecordingDelegate delegate;
    filters->delegate = &delegate;

    filters->view->mouseDown (mouseEvent (*filters->view, { 30.0f, 30.0f }, true));
    EXPECT_FALSE (filters->view->dragging);
    filters->mouseDown (mouseEvent (*filters, { 30.0f, 30.0f }, true));

    // One request holds both frequencies, with filter B's first.
    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 2u);
    EXPECT_EQ (delegate.requests[0][0].caption, "HIGH PASS FREQUENCY");
    EXPECT_EQ (delegate.requests[0][0].parameter, pair (highPassFrequency));
    EXPECT_EQ (delegate.requests[0][1].caption, "LOW PASS FREQUENCY");
}

TEST_F (DoubleFilterTest, ReadoutsShowBothFiltersAndGreyOutWhenOffOrDimmed)
{
    auto filters = makeFilters();
    auto& view = *filters->view;
    setPairValue (highPassOn, 0.0f);
    // -3.25 dB appears with one decimal as -3.2. The readouts are read only after a render.
    setPairValue (lowPassGain, -3.25f);
    render (view);

    EXPECT_EQ (view.readoutA->getText(), "8000 Hz\n-3.2 dB");
    EXPECT_EQ (view.readoutB->getText(), "200 Hz\n0.0 dB");
    EXPECT_EQ (view.readoutA->findColour (juce::Label::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (view.readoutB->findColour (juce::Label::textColourId), juce::Colour (0xff808080));

    filters->setDimmed (true);
    filters->refresh();
    render (view);
    EXPECT_EQ (view.readoutA->findColour (juce::Label::textColourId), juce::Colour (0xff808080));
}

TEST_F (DoubleFilterTest, LiveValuesRedrawOnlyWhenTheyChange)
{
    // The lowPassFrequency parameter gets a live value before the container is built, so the view
    // takes a live source for A's frequency in slot 0.
    pairProcessor.hasLive[(size_t) lowPassFrequency] = true;
    pairProcessor.live[(size_t) lowPassFrequency][0] = 60.0f;
    auto filters = makeFilters();
    auto& view = *filters->view;

    ASSERT_NE (view.liveSources[0], nullptr);
    EXPECT_EQ (view.liveSources[3], nullptr) << "filter B has no live values here";
    render (view);
    filters->refresh();
    EXPECT_FALSE (view.responsePath.isEmpty()) << "an unchanged live value keeps the cached paths";

    pairProcessor.live[(size_t) lowPassFrequency][0] = 72.0f;
    // A new live value makes refresh drop the cached response path, and the next render rebuilds
    // the paths, including the live curve.
    filters->refresh();
    EXPECT_TRUE (view.responsePath.isEmpty());
    render (view);
    EXPECT_FALSE (view.livePath.isEmpty());

    // A NaN never equals its cached copy.
    pairProcessor.live[(size_t) lowPassFrequency][0] = std::nanf ("");
    // NaN compares unequal to itself, so every refresh sees a change: the render rebuilds the
    // paths, and the second refresh clears them again.
    filters->refresh();
    render (view);
    filters->refresh();
    EXPECT_TRUE (view.responsePath.isEmpty());
}

TEST_F (DoubleFilterTest, HoveringEnlargesTheNearerHandle)
{
    auto filters = makeFilters();
    auto& view = *filters->view;
    render (view);
    const auto normalSize = view.handlePathA.getBounds().getWidth();

    const auto handleA = view.handleA.get().toFloat();
    // Entering and then moving onto handle A marks it as nearer. After refresh and render, its
    // path is 1.15 times as wide, while B keeps its size.
    view.mouseEnter (mouseEvent (view, handleA));
    view.mouseMove (mouseEvent (view, handleA));
    EXPECT_TRUE (view.nearerIsA);
    filters->refresh();
    render (view);
    EXPECT_NEAR (view.handlePathA.getBounds().getWidth(), 1.15f * normalSize, 0.01f);
    EXPECT_NEAR (view.handlePathB.getBounds().getWidth(), normalSize, 0.01f);

    // Moving onto handle B flips the choice and marks the view dirty for the next repaint.
    view.mouseMove (mouseEvent (view, view.handleB.get().toFloat()));
    EXPECT_FALSE (view.nearerIsA);
    EXPECT_TRUE (view.dirty.load());
}
