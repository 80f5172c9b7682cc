/*
 * Tests the envelope container, built over six described parameters with ranges of 0..1 (attack,
 * decay, sustain, release, velocity amount, curve). The fixture's make places a container over the
 * first count of them in a 300 by 180 area and attaches it to the described state. The tests check
 * how the shape and the sliders are laid out for four and for six parameters. They also check that
 * a host change reaches the shape once messages are pumped, and that a right click hands the
 * delegate the parameter of the column under the mouse.
 */
#include "../sequencer/DescribedStateFixture.h"

#include "periphery/envelope/ADSRContainer.h"

namespace
{
ParameterDescriptions envelopeDescriptions()
{
    ParameterDescriptions d;
    // The list is cleared before adding, so the descriptions hold only the six entries below. The
    // defaults 0.1, 0.2 and 0.7 are what the shape tests read back.
    d.byIndex.clear();
    d.add (0, "Attack", 0.0f, 1.0f, 0, 0.1f);
    d.add (1, "Decay", 0.0f, 1.0f, 0, 0.2f);
    d.add (2, "Sustain", 0.0f, 1.0f, 0, 0.7f);
    d.add (3, "Release", 0.0f, 1.0f, 0, 0.3f);
    d.add (4, "VelocityAmount", 0.0f, 1.0f, 0, 0.5f);
    d.add (5, "Curve", 0.0f, 1.0f, 0, 0.5f);
    return d;
}
} // namespace

class ADSRContainerTest : public DescribedStateTest
{
protected:
    ADSRContainerTest() : DescribedStateTest (envelopeDescriptions()) {}

    std::unique_ptr<ADSRContainer> make (int count)
    {
        auto c = std::make_unique<ADSRContainer> (described (0), extrasBelow (count), "Envelope");
        // The 300-pixel width is the figure every layout expectation below derives from.
        c->setBounds (0, 0, 300, 180);
        c->attach (describedState);
        return c;
    }
};

TEST_F (ADSRContainerTest, WithFourParametersTheShapeSpansTheInnerWidthOverAllSliders)
{
    auto c = make (4);
    // With four sliders, slider i starts at i times inner / 4 plus the margin. For example, slider
    // 2 starts half the inner width past the margin.
    const auto inner = 300.0f - 2.0f * getMargin();
    EXPECT_EQ (c->shape->getX(), (int) getMargin());
    EXPECT_EQ (c->shape->getWidth(), (int) inner);
    bool takesClicks = true, childrenTakeClicks = true;
    c->shape->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks || childrenTakeClicks) << "the shape never takes clicks";
    EXPECT_FALSE (c->polled);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE (c->sliders[(size_t) i]->captionVisible);
        EXPECT_EQ (c->sliders[(size_t) i]->getX(), (int) ((float) i * inner / 4.0f + getMargin()));
    }
}

TEST_F (ADSRContainerTest, SlidersAfterTheFourthStandNarrowerWithTheirOwnCaptions)
{
    auto c = make (6);
    // The velocity slider shows its own caption text rather than the raw parameter name.
    EXPECT_EQ (c->sliders[4]->captionText, "VELOCITY");
    EXPECT_EQ (c->sliders[5]->captionText, "");
    // The sixth caption is empty but still visible.
    EXPECT_TRUE (c->sliders[5]->captionVisible);

    // Worked numbers for six sliders: s = 0.15 * 300 / 6 = 7.5, so an extra slider is inner / 6 -
    // 3.75 wide and sits two margins down. The shape covers only the first four of the six
    // columns.
    const auto n = 6.0f;
    const auto inner = 300.0f - 2.0f * getMargin();
    const auto s = 0.15f * 300.0f / n;
    EXPECT_EQ (c->sliders[4]->getWidth(), (int) (inner / n - s / 2.0f));
    EXPECT_EQ (c->sliders[4]->getY(), (int) (2.0f * getMargin()));
    EXPECT_EQ (c->shape->getWidth(), (int) (4.0f * inner / n));
}

TEST_F (ADSRContainerTest, TheShapeFollowsTheSliderPositionsAlsoForHostChanges)
{
    auto c = make (5);
    EXPECT_NEAR (c->shape->sustain, 0.7f, 1.0e-3f);

    // Decay (index 1) is changed on the host side, and the shape only picks it up after
    // pumpMessages. Attack keeps its default of 0.1.
    setPlainOf (described (1), 0.9f);
    pumpMessages();
    EXPECT_NEAR (c->shape->decay, 0.9f, 1.0e-3f);
    EXPECT_NEAR (c->shape->attack, 0.1f, 1.0e-3f);

    // The path built here has its right edge exactly on the fifth argument, 100, and its top at 0.
    const auto path = ADSRShape::makeShape (0.4f, 0.4f, 0.5f, 1.0f, 100.0f, 50.0f).getBounds();
    EXPECT_FLOAT_EQ (path.getRight(), 100.0f);
    EXPECT_FLOAT_EQ (path.getY(), 0.0f);
}

TEST_F (ADSRContainerTest, ARightClickOffersTheParameterOfTheColumnUnderTheMouse)
{
    auto c = make (5);
    RecordingDelegate recorder;
    c->delegate = &recorder;

    // x = 130 falls in the third of five columns, so the container offers Sustain. The second
    // click lands on slider 4 in that slider's own coordinates.
    c->mouseDown (mouseEvent (*c, { 130.0f, 90.0f }, true));
    c->mouseDown (mouseEvent (*c->sliders[4], { 5.0f, 20.0f }, true));

    ASSERT_EQ (recorder.requests.size(), 2u);
    EXPECT_EQ (recorder.requests[0][0].caption, "Sustain");
    // The request carries the parameter name, VelocityAmount, not the slider's VELOCITY caption.
    EXPECT_EQ (recorder.requests[1][0].caption, "VelocityAmount");
}
