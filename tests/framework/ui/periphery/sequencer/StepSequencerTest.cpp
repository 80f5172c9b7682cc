/*
 * Tests a step sequencer container over eight step parameters ranging from −12 to 12. make
 * attaches the described state but does not refresh, so a test calls refresh itself where it needs
 * the steps updated. Steps receive synthetic mouse events directly to check click toggling,
 * dragging and the click threshold. Other tests check the layout in sixteen slots, the bar drawing
 * with its change flag, and the flash fade driven by refresh.
 */
#include "DescribedStateFixture.h"

#include "periphery/sequencer/StepSequencerContainer.h"

namespace
{
/** Eight step levels from −12 to 12 at indices 0-7. */
ParameterDescriptions stepDescriptions()
{
    ParameterDescriptions d;
    // Emptied so only the eight step descriptions below exist.
    d.byIndex.clear();

    for (int i = 0; i < 8; ++i)
        d.add (i, "Step" + std::to_string (i), -12.0f, 12.0f, 0, -12.0f);

    return d;
}
} // namespace

class StepSequencerTest : public DescribedStateTest
{
protected:
    StepSequencerTest() : DescribedStateTest (stepDescriptions()) {}

    // Parameter 0 plus count − 1 extras, so make (2) gives steps 0 and 1 and make (1) gives only
    // step 0.
    std::unique_ptr<StepSequencerContainer> make (int count)
    {
        auto container = std::make_unique<StepSequencerContainer> (described (0), extrasBelow (count), "Steps");
        container->setBounds (0, 0, 320, 200);
        container->attach (describedState);
        return container;
    }
};

// A click with no drag flips between the range ends: from −12 it goes to 12, then back.
TEST_F (StepSequencerTest, AClickTogglesBetweenTheRangeEndsAndADragFollowsTheMouse)
{
    auto c = make (8);
    auto& step = *c->steps[2];
    const auto h = (float) step.getHeight();

    // x = 5 lies inside the step and y at half height; only the vertical movement matters for
    // click detection.
    for (const auto expected : { 12.0f, -12.0f, 12.0f })
    {
        step.mouseDown (mouseEvent (step, { 5.0f, 0.5f * h }));
        step.mouseUp (mouseEvent (step, { 5.0f, 0.5f * h }));
        EXPECT_FLOAT_EQ (plainOf (described (2)), expected);
    }

    step.mouseDown (mouseEvent (step, { 5.0f, 0.5f * h }));
    step.mouseDrag (mouseEvent (step, { 5.0f, 0.25f * h }));
    step.mouseUp (mouseEvent (step, { 5.0f, 0.25f * h }));
    // 0.25 of the height gives 1 − 0.25 = 0.75 of the range, −12 + 0.75 × 24 = 6.
    EXPECT_NEAR (plainOf (described (2)), 6.0f, 0.2f) << "a drag sets 1 − y / height and does not toggle";
    EXPECT_TRUE (step.dragged);

    // Below 0.5 % of the height the movement still counts as a click.
    setPlainOf (described (2), -12.0f);
    // Reset to −12 so that a toggle would read 12; the 0.4-pixel move stays under the threshold.
    step.mouseDown (mouseEvent (step, { 5.0f, 0.5f * h }));
    step.mouseDrag (mouseEvent (step, { 5.0f, 0.5f * h + 0.4f }));
    step.mouseUp (mouseEvent (step, { 5.0f, 0.5f * h + 0.4f }));
    EXPECT_FLOAT_EQ (plainOf (described (2)), 12.0f);
}

TEST_F (StepSequencerTest, StepsFillSixteenSlotsAndOnlyExistingStepsAreLaidOut)
{
    auto c = make (8);
    // There are always sixteen slots across the inner width, whatever the step count. With a
    // margin of 8, a slot is (320 − 16) / 16 = 19, and step 3 sits at x = 65.
    const auto slot = (320.0f - 2.0f * getMargin()) / 16.0f;

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE (c->steps[(size_t) i]->isVisible());
        EXPECT_EQ (c->steps[(size_t) i]->getX(), (int) ((float) i * slot + getMargin()));
        EXPECT_EQ (c->steps[(size_t) i]->getWidth(), (int) slot);
    }

    // The caption is hidden, yet the component still carries its parameter's name.
    EXPECT_FALSE (c->steps[0]->captionVisible);
    EXPECT_EQ (c->steps[0]->getName(), "Step0");
}

TEST_F (StepSequencerTest, AStepDrawsItsLevelAsABarAndRepaintsAfterAParameterChange)
{
    auto c = make (2);
    auto& step = *c->steps[1];
    // setPlainOf marks the step changed at once through the attached state, and refresh clears the
    // flag. Value 0 is mid-range, so the bar fills the lower half.
    setPlainOf (described (1), 0.0f);
    EXPECT_TRUE (step.changed.load());
    c->refresh();
    EXPECT_FALSE (step.changed.load());

    const auto image = render (step);
    const auto w = step.getWidth() / 2;
    EXPECT_TRUE (nearColour (image.getPixelAt (w, (int) (0.75f * (float) step.getHeight())), juce::Colour (0xff00b8f8).withAlpha ((juce::uint8) 0x66)));
    EXPECT_EQ (image.getPixelAt (w, (int) (0.25f * (float) step.getHeight())).getAlpha(), 0);
}

// The flash is driven only by refresh calls, with no parameter involved.
TEST_F (StepSequencerTest, AFlashFadesOutOverItsLength)
{
    auto c = make (1);
    auto& step = *c->steps[0];
    step.flashing = true;
    step.flashLength = 2.0f;

    // With flashLength 2, alpha drops by 0.4 per refresh: 0.8, then 0.4. Four refreshes end the
    // flash at 0.
    c->refresh();
    EXPECT_FLOAT_EQ (step.flashAlpha, 0.8f);
    c->refresh();
    EXPECT_FLOAT_EQ (step.flashAlpha, 0.4f);
    c->refresh();
    c->refresh();
    EXPECT_FALSE (step.flashing);
    EXPECT_FLOAT_EQ (step.flashAlpha, 0.0f);
}
