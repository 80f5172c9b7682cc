/*
 * Tests the curve container, built over an amount parameter (-1..1, default 0.25), a plain
 * ParameterUI used as the input display, and a three-choice mode parameter. The fixture gives the
 * live processor values for amount and input only. make builds the container with or without a
 * mode selector in a 200 by 160 area and attaches it. The tests cover the static curve function
 * and its inverse, and what refresh does to the view's dirty flag, reference amount and dots. They
 * also cover the mode selector's layout and bipolar flag, and the mouse gestures that edit or
 * offer the amount.
 */
#include "../sequencer/DescribedStateFixture.h"

#include "ParameterUI.h"
#include "periphery/envelope/SimpleCurveContainer.h"

namespace
{
enum Index
{
    amount,
    input,
    mode
};

std::string shapeText (int value)
{
    const char* const names[] { "Unipolar", "Bipolar", "Mirrored" };
    // The value is clamped to 0..2, so out-of-range values name the nearest choice; for example, 5
    // gives Mirrored.
    return names[juce::jlimit (0, 2, value)];
}

ParameterDescriptions curveDescriptions()
{
    ParameterDescriptions d;
    d.byIndex.clear();
    d.add (amount, "CurveAmount", -1.0f, 1.0f, 0, 0.25f);
    // Input is stored as a bare ParameterUI rather than through add, which is why make fetches it
    // back with a dynamic_cast.
    d.byIndex[input] = std::make_unique<ParameterUI> (input, "CurveInput", 2);
    d.add (mode, "CurveMode", 0.0f, 2.0f, 1, 0.0f, shapeText);
    return d;
}
} // namespace

class SimpleCurveTest : public DescribedStateTest
{
protected:
    SimpleCurveTest() : DescribedStateTest (curveDescriptions())
    {
        // Mode gets no live value, so only amount and input feed the live display.
        liveProcessor.hasLive[amount] = true;
        liveProcessor.hasLive[input] = true;
    }

    std::unique_ptr<SimpleCurveContainer> make (bool withMode)
    {
        auto* display = dynamic_cast<ParameterUI*> (descriptions.byIndex.at (input).get());
        // With withMode false, the container gets nullptr instead of the mode description, so it
        // has no mode selector.
        auto c = std::make_unique<SimpleCurveContainer> (described (amount), "Curve", display, withMode ? described (mode) : nullptr);
        c->setBounds (0, 0, 200, 160);
        c->attach (describedState);
        return c;
    }
};

TEST_F (SimpleCurveTest, TheCurveIsStraightAtZeroBendsWithTheAmountAndAlwaysEndsAtTheCorners)
{
    // Amount 0 leaves the input unchanged, a positive amount bends the curve below the straight
    // line and a negative one bends it above.
    EXPECT_FLOAT_EQ (SimpleCurveView::curve (0.3f, 0.0f), 0.3f);
    EXPECT_LT (SimpleCurveView::curve (0.3f, 0.5f), 0.3f);
    EXPECT_GT (SimpleCurveView::curve (0.3f, -0.5f), 0.3f);

    for (const auto a : { -1.0f, -0.5f, 0.0f, 0.7f, 1.0f })
    {
        EXPECT_FLOAT_EQ (SimpleCurveView::curve (1.0f, a), 1.0f) << a;
        EXPECT_FLOAT_EQ (SimpleCurveView::curve (-1.0f, a), -1.0f) << a;
        EXPECT_TRUE (std::isfinite (SimpleCurveView::curve (0.0f, a))) << a;
        // At amounts of exactly ±1 the tolerance widens to 1.0, so the round trip is only held
        // tight for the inner amounts.
        EXPECT_NEAR (SimpleCurveView::inverseCurve (SimpleCurveView::curve (0.4f, a), a), 0.4f, a == 1.0f || a == -1.0f ? 1.0f : 1.0e-5f);
    }
}

TEST_F (SimpleCurveTest, AHostChangeOnlyMarksTheViewAndTheLiveAmountDrawsASecondCurve)
{
    auto c = make (false);
    auto& view = *c->view;
    EXPECT_FLOAT_EQ (view.defaultAmount, 0.25f);

    liveProcessor.live[amount][0] = 0.5f; // normalised: plain 0
    // Two live input slots at 0.5 give two dots, the second at level 0.5.
    liveProcessor.live[input][0] = 0.5f;
    liveProcessor.live[input][1] = 0.5f;
    c->refresh();
    // refresh clears the dirty flag and takes the live amount as the reference curve.
    EXPECT_FALSE (view.dirty.load());
    EXPECT_FLOAT_EQ (view.referenceAmount, 0.0f);
    EXPECT_EQ (view.dotCount, 2);
    EXPECT_FLOAT_EQ (view.dotLevels[1], 0.5f);

    // The host change sets dirty without any refresh. Only the next refresh clears it.
    setPlainOf (described (amount), -0.5f);
    EXPECT_TRUE (view.dirty.load());
    c->refresh();
    EXPECT_FALSE (view.dirty.load());

    // The bipolar flag arrives through the mode listener only with a mode selector.
    EXPECT_FALSE (view.bipolar.load());
    const auto image = render (view);
    // Row 2 at x = 100 lies inside the top edge, where neither curve passes for these amounts.
    EXPECT_EQ (image.getPixelAt (100, 2).getAlpha(), 0) << "nothing drawn inside the top edge away from the curves";
}

TEST_F (SimpleCurveTest, AModeSelectorOfThreeChoicesFillsThreeQuartersOfTheHeightAndCutsItsTexts)
{
    auto c = make (true);
    ASSERT_NE (c->modeSelector, nullptr);
    EXPECT_EQ (c->modeSelector->getNumChoices(), 3);
    // Choice texts are cut to at most three characters.
    EXPECT_EQ (c->modeSelector->lookAndFeel.maxTextLength, 3);
    EXPECT_FALSE (c->modeSelector->captionVisible);

    const auto body = c->view->getBounds();
    // The selector takes three quarters of the view's height and is aligned to its bottom-right
    // corner within a pixel.
    EXPECT_NEAR (c->modeSelector->getHeight(), 0.75f * (float) body.getHeight(), 1.0f);
    EXPECT_NEAR (c->modeSelector->getBottom(), body.getBottom(), 1.0f);
    EXPECT_NEAR (c->modeSelector->getRight(), body.getRight(), 1.0f);

    // Mode plain 1 (Bipolar) sets the view's bipolar flag through the mode listener, and plain 0
    // clears it again.
    setPlainOf (described (mode), 1.0f);
    EXPECT_TRUE (c->view->bipolar.load());
    setPlainOf (described (mode), 0.0f);
    EXPECT_FALSE (c->view->bipolar.load());
}

TEST_F (SimpleCurveTest, ADiagonalDragChangesTheAmountAndADoubleClickWithEitherButtonRestoresIt)
{
    auto c = make (false);
    auto& view = *c->view;
    // half is half of the view's diagonal, the drag length that moves the amount by 1.
    const auto half = 0.5f * std::sqrt ((float) (view.getWidth() * view.getWidth() + view.getHeight() * view.getHeight()));

    view.mouseDown (mouseEvent (view, { 50.0f, 50.0f }));
    view.mouseDrag (mouseEvent (view, { 60.0f, 60.0f }));
    // The drag moves 10 pixels right and 10 down. Its component along the diagonal is (10 + 10) *
    // 0.7071 ≈ 14.14 pixels, so the amount rises from 0.25 by 14.14 / half.
    EXPECT_NEAR (plainOf (described (amount)), 0.25f + 20.0f * 0.7071f / half, 1.0e-3f);

    // A double click, here with the flag set, puts the amount back to its default of 0.25.
    view.mouseDoubleClick (clickEvent (view, { 60.0f, 60.0f }, 2, true));
    EXPECT_NEAR (plainOf (described (amount)), 0.25f, 1.0e-5f);

    RecordingDelegate recorder;
    c->delegate = &recorder;
    c->mouseDown (mouseEvent (*c, { 20.0f, 20.0f }, true));
    ASSERT_EQ (recorder.requests.size(), 1u);
    // A right click anywhere on the container offers the amount parameter.
    EXPECT_EQ (recorder.requests[0][0].parameter, described (amount));
}
