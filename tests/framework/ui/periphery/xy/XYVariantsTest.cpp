/*
 * Tests two XY pad variants over four described parameters: a time-stop pad whose gate follows the
 * mouse button, and a MIDI pad with a hold switch. Each container takes X and Y parameters plus
 * one switch parameter and attaches to the described state. Each is driven through its view with
 * synthetic mouse events. The time-stop view's static helpers for readout text, glyph bend and
 * icon are checked on their own.
 */
#include "../sequencer/DescribedStateFixture.h"

#include "periphery/xy/TimeStopXYControlContainer.h"
#include "periphery/xy/XYMidiContainer.h"

namespace
{
// The values 0 to 3 serve as the description indices.
enum Index
{
    padX,
    padY,
    gate,
    hold
};

ParameterDescriptions padDescriptions()
{
    ParameterDescriptions d;
    d.byIndex.clear();
    // padX spans 0 to 100 and padY −1 to 1; gate and hold are 0 to 1, and hold starts on, as the
    // hold test shows.
    d.add (padX, "PadX", 0.0f, 100.0f, 0, 20.0f);
    d.add (padY, "PadY", -1.0f, 1.0f, 0, 0.0f);
    d.add (gate, "Stop", 0.0f, 1.0f, 2, 0.0f);
    d.add (hold, "Hold", 0.0f, 1.0f, 2, 1.0f);
    return d;
}
} // namespace

class XYVariantsTest : public DescribedStateTest
{
protected:
    XYVariantsTest() : DescribedStateTest (padDescriptions()) {}
};

TEST_F (XYVariantsTest, TheTimeReadoutRunsFromFiftyToTwoThousandMillisecondsAndTheGlyphBendsWithX)
{
    // The readout maps 0 to 50 ms and 1 to 2000 ms.
    EXPECT_EQ (TimeStopXYControlView::timeText (0.0f), "50ms");
    EXPECT_EQ (TimeStopXYControlView::timeText (1.0f), "2000ms");
    // Exponent 1 at the middle, below 1 above it and above 1 below it.
    EXPECT_FLOAT_EQ (TimeStopXYControlView::glyphExponent (0.5f), 1.0f);
    EXPECT_LT (TimeStopXYControlView::glyphExponent (0.75f), 1.0f);
    EXPECT_GT (TimeStopXYControlView::glyphExponent (0.25f), 1.0f);

    const auto icon = TimeStopXYControlView::makeIconPath().getBounds();
    EXPECT_NEAR (icon.getCentreX(), 47.7f, 1.0f);
    EXPECT_NEAR (icon.getY(), 3.9f, 0.2f);
}

TEST_F (XYVariantsTest, TheGateIsOnWhileTheButtonIsDownAndReleaseKeepsThePadParameters)
{
    TimeStopXYControlContainer c (described (padX), described (padY), described (gate), "Stop");
    c.setBounds (0, 0, 200, 150);
    c.attach (describedState);
    auto& view = *c.view;
    const auto w = (float) view.getWidth();
    const auto h = (float) view.getHeight();

    // Half width gives padX 50. A quarter down gives 0.75 of padY's range, −1 + 0.75 × 2 = 0.5.
    // The press also turns the gate on.
    view.mouseDown (mouseEvent (view, { 0.5f * w, 0.25f * h }));
    EXPECT_FLOAT_EQ (plainOf (described (gate)), 1.0f);
    EXPECT_NEAR (plainOf (described (padX)), 50.0f, 1.0f);
    EXPECT_NEAR (plainOf (described (padY)), 0.5f, 0.02f);

    const auto image = render (view);
    EXPECT_TRUE (nearColour (image.getPixelAt ((int) (0.5f * w), (int) (0.5f * h)), juce::Colours::white)) << "centre square";
    // The readout shows the time text for the view's current y.
    EXPECT_EQ (view.readoutLabel->getText(), TimeStopXYControlView::timeText (view.y.load()));

    // Release turns the gate off but keeps padX and padY, while the view's own x and y return to
    // 0.
    view.mouseUp (mouseEvent (view, { 0.5f * w, 0.25f * h }));
    EXPECT_FLOAT_EQ (plainOf (described (gate)), 0.0f);
    EXPECT_NEAR (plainOf (described (padX)), 50.0f, 1.0f);
    EXPECT_NEAR (plainOf (described (padY)), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ (view.x.load(), 0.0f);
    EXPECT_FLOAT_EQ (view.y.load(), 0.0f);

    // The readout empties on the next render after release.
    render (view);
    EXPECT_TRUE (view.readoutLabel->getText().isEmpty());
}

TEST_F (XYVariantsTest, HoldKeepsThePadAndTurningItOffReturnsItToTheCentre)
{
    XYMidiContainer c (described (padX), described (padY), described (hold), "Pad");
    c.setBounds (0, 0, 200, 150);
    c.attach (describedState);
    auto& view = *c.view;
    ASSERT_NE (c.holdSwitch, nullptr);
    // Hold starts on, from the hold parameter.
    EXPECT_TRUE (view.hold);

    const auto w = (float) view.getWidth();
    const auto h = (float) view.getHeight();
    // With hold on, padX stays at 20 after release.
    view.mouseDown (mouseEvent (view, { 0.2f * w, 0.2f * h }));
    view.mouseUp (mouseEvent (view, { 0.2f * w, 0.2f * h }));
    EXPECT_NEAR (plainOf (described (padX)), 20.0f, 1.0f);

    // Turning hold off needs a refresh; the pad then recentres to padX 50 and padY 0, the middles
    // of their ranges.
    setPlainOf (described (hold), 0.0f);
    c.refresh();
    EXPECT_FALSE (view.hold);
    EXPECT_FLOAT_EQ (view.x.load(), 0.5f);
    EXPECT_NEAR (plainOf (described (padX)), 50.0f, 1.0e-3f);
    EXPECT_NEAR (plainOf (described (padY)), 0.0f, 1.0e-3f);

    // The switch reads "HOLD" in both states and sits in the pad's bottom-right corner.
    EXPECT_EQ (c.holdSwitch->lookAndFeel.onText, "HOLD");
    EXPECT_EQ (c.holdSwitch->lookAndFeel.offText, "HOLD");
    EXPECT_NEAR (c.holdSwitch->getRight(), view.getRight(), 1);
    EXPECT_NEAR (c.holdSwitch->getBottom(), view.getBottom(), 1);
    EXPECT_NEAR (c.holdSwitch->getHeight(), 0.15f * (float) view.getHeight(), 1.0f);
    EXPECT_FALSE (c.holdSwitch->captionVisible);

    // With no hold parameter no switch is built.
    XYMidiContainer plain (described (padX), described (padY), nullptr, "Pad");
    EXPECT_EQ (plain.holdSwitch, nullptr);
}
