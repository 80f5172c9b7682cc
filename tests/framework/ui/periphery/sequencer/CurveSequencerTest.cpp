/*
 * Tests a 16-step curve sequencer container built over chosen descriptions: sixteen levels at
 * indices 0–15 and sixteen modes at 16–31. Each test builds a container through make, which
 * attaches the described state and refreshes, so the grid's steps already hold the parameter
 * values. Interaction tests aim synthetic mouse events at a step's column through inStep and read
 * results back as plain parameter values. Drawing, colour and playhead tests read step fields
 * after a further refresh, because parameter changes reach the steps only through refresh.
 */
#include "DescribedStateFixture.h"

#include "periphery/sequencer/CurveSequencerContainer.h"

namespace
{
// Display text for a mode value: the integer in decimal, so 3 gives "3".
std::string modeText (int value) { return std::to_string (value); }

/** 16 levels (0..1) at indices 0-15 and 16 modes (0..4) at 16-31. */
ParameterDescriptions sequencerDescriptions()
{
    ParameterDescriptions d;
    // Emptied first so byIndex holds only the descriptions added below, and each index matches the
    // ranges the tests use.
    d.byIndex.clear();

    for (int i = 0; i < 16; ++i)
        d.add (i, "Level" + std::to_string (i), 0.0f, 1.0f, 0, 0.5f);

    // Mode i sits at index 16 + i, so step 3's mode is index 19. Its range is 0 to 4.
    for (int i = 0; i < 16; ++i)
        d.add (16 + i, "Mode" + std::to_string (i), 0.0f, 4.0f, 1, 0.0f, modeText);

    return d;
}
} // namespace

class CurveSequencerTest : public DescribedStateTest
{
protected:
    CurveSequencerTest() : DescribedStateTest (sequencerDescriptions()) {}

    // Parameter 0 is passed as the main parameter and indices 1 to parameterCount − 1 as extras.
    // So 32 brings in the modes, 16 gives levels only, and 4 leaves most steps without a level.
    std::unique_ptr<CurveSequencerContainer> make (int parameterCount)
    {
        auto container = std::make_unique<CurveSequencerContainer> (described (0), extrasBelow (parameterCount), "Sequence");
        container->setBounds (0, 0, 400, 200);
        // Attach comes before refresh so that the first refresh reads values from describedState.
        container->attach (describedState);
        container->refresh();
        return container;
    }

    // i must lie in 0..15; the grid always holds sixteen steps in these tests.
    CurveSequencerStep& step (CurveSequencerContainer& c, int i) { return *c.grid->steps[(size_t) i]; }

    /** A point in the grid's footer or curve area of a step's column. */
    static juce::Point<float> inStep (CurveSequencerGrid& grid, int stepIndex, bool footer)
    {
        // Centre of column stepIndex when the width is split into sixteen columns. For a 400-wide
        // grid, step 2 gives x = 2.5 × 25 = 62.5.
        const auto x = ((float) stepIndex + 0.5f) * (float) grid.getWidth() / 16.0f;
        // At 0.95 of the height the point lies in the footer strip below the 0.88 curve fraction;
        // at 0.5 it lies in the curve area.
        return { x, footer ? 0.95f * (float) grid.getHeight() : 0.5f * (float) grid.getHeight() };
    }

    void click (CurveSequencerGrid& grid, juce::Point<float> at)
    {
        grid.mouseDown (mouseEvent (grid, at));
        grid.mouseUp (mouseEvent (grid, at));
    }
};

TEST_F (CurveSequencerTest, ThirtyTwoParametersGiveModeFootersSixteenDoNot)
{
    auto withModes = make (32);
    EXPECT_FLOAT_EQ (withModes->curveFraction, 0.88f);
    EXPECT_FLOAT_EQ (withModes->grid->curveFraction, 0.88f);
    EXPECT_EQ (step (*withModes, 3).modeDescription, described (19));
    // The footer takes the 12% left under the curve. For a step 200 high that is 24 pixels.
    EXPECT_EQ (step (*withModes, 3).footer->getHeight(), juce::roundToInt (0.12f * (float) step (*withModes, 3).getHeight()));

    auto levelsOnly = make (16);
    EXPECT_FLOAT_EQ (levelsOnly->curveFraction, 1.0f);
    EXPECT_EQ (step (*levelsOnly, 3).modeDescription, nullptr);
    EXPECT_EQ (levelsOnly->grid->steps.size(), 16u);

    // A short row still builds 16 steps; those without a level ignore drags.
    auto shortRow = make (4);
    auto& grid = *shortRow->grid;
    // Step 9 has no level parameter; the test checks only that the click leaves levelParameter
    // null.
    click (grid, inStep (grid, 9, false));
    EXPECT_EQ (step (*shortRow, 9).levelParameter, nullptr);
}

TEST_F (CurveSequencerTest, ALevelChangeSetsTheLeftNeighboursEndLevelAndModeThreeLiftsItToOne)
{
    auto c = make (32);

    setPlainOf (described (0), 0.2f);
    c->refresh();
    EXPECT_FLOAT_EQ (step (*c, 15).endLevel, 0.2f) << "step 0 wraps round to the last step";

    // The mode and the level are both set before a single refresh, so refresh sees them together.
    setPlainOf (described (16 + 5), 3.0f);
    setPlainOf (described (5), 0.3f);
    c->refresh();
    EXPECT_EQ (step (*c, 5).mode.load(), 3);
    EXPECT_FLOAT_EQ (step (*c, 4).endLevel, 1.0f);
    // The pair is (start, end): the start is lifted to 1 by mode 3, and the end is the step's own
    // level of 0.3.
    EXPECT_EQ (step (*c, 5).getCurveEnds(), std::make_pair (1.0f, 0.3f));
}

TEST_F (CurveSequencerTest, AFooterClickCyclesTheModeAndAFooterDragCopiesIt)
{
    auto c = make (32);
    auto& grid = *c->grid;

    // Mode range 0..4 wraps, so five clicks from mode 0 return it to 0.
    for (const auto expected : { 1, 2, 3, 4, 0 })
    {
        click (grid, inStep (grid, 2, true));
        EXPECT_EQ ((int) plainOf (described (18)), expected);
    }

    // Pressing on step 2's footer and dragging over steps 3 and 4 copies mode 2 to them.
    setPlainOf (described (18), 2.0f);
    grid.mouseDown (mouseEvent (grid, inStep (grid, 2, true)));
    grid.mouseDrag (mouseEvent (grid, inStep (grid, 3, true)));
    grid.mouseDrag (mouseEvent (grid, inStep (grid, 4, true)));
    grid.mouseUp (mouseEvent (grid, inStep (grid, 4, true)));

    EXPECT_EQ ((int) plainOf (described (18)), 2) << "the first step does not cycle";
    EXPECT_EQ ((int) plainOf (described (19)), 2);
    EXPECT_EQ ((int) plainOf (described (20)), 2);
    // The footer's own mode is already updated without any refresh.
    EXPECT_EQ (step (*c, 4).footer->mode.load(), 2);
}

TEST_F (CurveSequencerTest, DragsSetLevelsClampedToTheOuterStepsAndSnapToGridValues)
{
    auto c = make (32);
    auto& grid = *c->grid;
    // Levels map to y = curveHeight × (1 − level). For a 176-pixel curve area, level 0.25 is at y
    // = 132.
    const auto curveHeight = 0.88f * (float) grid.getHeight();
    const auto at = [&] (float x, float level)
    { return juce::Point<float> (x, curveHeight * (1.0f - level)); };

    // Positions outside the grid clamp to the first or last step.
    EXPECT_EQ (grid.stepIndexAt (-30.0f), 0);
    EXPECT_EQ (grid.stepIndexAt ((float) grid.getWidth() + 30.0f), 15);

    // A press at x = −10 still lands on step 0 and sets its level from the y position.
    grid.mouseDown (mouseEvent (grid, at (-10.0f, 0.25f)));
    grid.mouseUp (mouseEvent (grid, at (-10.0f, 0.25f)));
    EXPECT_NEAR (plainOf (described (0)), 0.25f, 0.01f);

    grid.snapping = true;

    // The cases show the snap set includes 2/3 and 0.75. For 0.7, 2/3 is 0.033 away and 0.75 is
    // 0.05 away. For 0.71, 2/3 is 0.043 away and 0.75 is 0.04 away, so it snaps to 0.75.
    for (const auto& [dragTo, snapped] : { std::pair { 0.7f, 0.6666667f }, { 0.71f, 0.75f }, { 0.05f, 0.0f } })
    {
        EXPECT_NEAR (grid.snapLevel (dragTo), snapped, 1.0e-6f);
        // The press at mid-height sets an intermediate level; the drag then overwrites it with the
        // snapped target.
        grid.mouseDown (mouseEvent (grid, inStep (grid, 7, false)));
        grid.mouseDrag (mouseEvent (grid, at (inStep (grid, 7, false).x, dragTo)));
        grid.mouseUp (mouseEvent (grid, at (inStep (grid, 7, false).x, dragTo)));
        EXPECT_NEAR (plainOf (described (7)), snapped, 1.0e-6f) << dragTo;
    }
}

TEST_F (CurveSequencerTest, ARightClickOffersTheModeInTheFooterAndTheLevelAboveUnderTheirRawIDs)
{
    auto c = make (32);
    RecordingDelegate recorder;
    c->delegate = &recorder;
    auto& grid = *c->grid;

    // The events are positioned in grid coordinates but delivered to the container. The first
    // lands in step 6's footer, the second in its curve area.
    c->mouseDown (mouseEvent (grid, inStep (grid, 6, true), true));
    c->mouseDown (mouseEvent (grid, inStep (grid, 6, false), true));

    ASSERT_EQ (recorder.requests.size(), 2u);
    // Each request is a list of entries; its first entry carries the raw parameter name as its
    // caption.
    EXPECT_EQ (recorder.requests[0][0].caption, "Mode6");
    EXPECT_EQ (recorder.requests[0][0].parameter, described (22));
    EXPECT_EQ (recorder.requests[1][0].caption, "Level6");
    EXPECT_EQ (recorder.requests[1][0].parameter, described (6));
}

TEST_F (CurveSequencerTest, StepsAlternateColoursAndThePlayheadMovesBetweenSteps)
{
    auto c = make (16);
    c->setAccentColour (juce::Colour (0xff6496c8));
    const auto shade = juce::Colour (0xff4c7399);

    // Step 0 takes the accent and step 1 a fixed shade, and the footer follows its step's colour.
    EXPECT_EQ (step (*c, 0).colour, juce::Colour (0xff6496c8));
    EXPECT_EQ (step (*c, 1).colour, shade);
    EXPECT_EQ (step (*c, 1).footer->colour, shade);

    // With groupLength 0.5, step 1 takes the accent and step 2 the shade, so the colour change
    // moves from after step 0 to after step 1.
    c->groupLength = 0.5f;
    c->applyGroupColours();
    EXPECT_EQ (step (*c, 1).colour, juce::Colour (0xff6496c8));
    EXPECT_EQ (step (*c, 2).colour, shade);

    // The first float is the position in steps and the second is the value. 2.25 gives step 2 at
    // fraction 0.25 with value 0.75.
    float playhead[2] { 2.25f, 0.75f };
    c->playheadSource = playhead;
    c->refresh();
    EXPECT_FLOAT_EQ (step (*c, 2).playheadPosition, 0.25f);
    EXPECT_FLOAT_EQ (step (*c, 2).playheadValue, 0.75f);

    // At 3.5 the playhead belongs to step 3; step 2 reports −1 as having none.
    playhead[0] = 3.5f;
    c->refresh();
    EXPECT_FLOAT_EQ (step (*c, 2).playheadPosition, -1.0f);
    EXPECT_EQ (c->currentStep, &step (*c, 3));

    // Position 40 lies past the sixteen steps, so currentStep keeps its last value.
    playhead[0] = 40.0f;
    c->refresh();
    EXPECT_EQ (c->currentStep, &step (*c, 3)) << "positions beyond the row are ignored";
}

TEST_F (CurveSequencerTest, AStepDrawsItsFilledCurveAndItsFooterGlyph)
{
    auto c = make (32);
    // Level 0.25 puts the curve three quarters of the way down the curve area. So a pixel at 0.9
    // of that height is filled and one at 0.2 is clear.
    setPlainOf (described (0), 0.25f);
    c->refresh();

    auto& s = step (*c, 0);
    const auto image = render (s);
    const auto curveHeight = s.curveArea.getHeight();
    EXPECT_GT (image.getPixelAt (2, (int) (0.9f * curveHeight)).getAlpha(), 0) << "filled below the level";
    EXPECT_EQ (image.getPixelAt (2, (int) (0.2f * curveHeight)).getAlpha(), 0) << "clear above it";

    // For mode 0 with sizes 40 and 20, the pulse spans y 5 to 15 (a quarter to three quarters of
    // 20) and is 15 wide. Mode 5 lies outside 0..4 and gives an empty path.
    const auto pulse = CurveSequencerStepFooter::makeModeGlyph (0, 40.0f, 20.0f).getBounds();
    EXPECT_FLOAT_EQ (pulse.getY(), 5.0f);
    EXPECT_FLOAT_EQ (pulse.getBottom(), 15.0f);
    EXPECT_FLOAT_EQ (pulse.getWidth(), 15.0f);
    EXPECT_TRUE (CurveSequencerStepFooter::makeModeGlyph (5, 40.0f, 20.0f).isEmpty());
}
