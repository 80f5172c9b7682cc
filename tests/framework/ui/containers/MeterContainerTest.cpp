/*
 * Tests the peak meter and LED containers, which read a processor's live value for their parameter
 * on each refresh and pass it to their view. The fixture's processor exposes per-index arrays:
 * hasLive marks which index publishes a value and live holds it, and index 16 is the slot the
 * ducker meter reads here. The tests cover the value-to-fill mapping, updates on refresh, bar and
 * LED drawing, right-click requests and the view's layout.
 */
#include "../support/ControlTestFixture.h"
#include "containers/MeterContainers.h"

#include <cmath>

namespace
{
class MeterContainerTest : public ControlTest
{
};
} // namespace

TEST (PeakMeterView, DecibelScaleFillsFromTwentyAndEmptiesAtAHundred)
{
    PeakMeterView view;
    // Values at or below 20 fill fully, values at or above 100 empty, 60 fills three quarters, and
    // NaN shows nothing.
    const std::vector<std::pair<float, float>> cases { { 20.0f, 1.0f }, { 0.0f, 1.0f }, { 60.0f, 0.75f }, { 100.0f, 0.0f }, { 140.0f, 0.0f }, { std::nanf (""), 0.0f } };

    for (const auto& [value, level] : cases)
        EXPECT_FLOAT_EQ (view.levelForValue (value), level) << value;
}

TEST_F (MeterContainerTest, FirstRefreshAfterAttachRepaintsAndLaterOnlyOnChange)
{
    processor.hasLive[16] = true;
    processor.live[16][0] = 0.0f;
    PeakMeterContainer meter (parameters.duckerMeter, "");
    EXPECT_TRUE (meter.polled);
    meter.attach (state);
    // Attaching points the view at the processor's slot for index 16 itself, so each refresh reads
    // the current value.
    ASSERT_EQ (meter.view->source, processor.live[16].data());

    meter.refresh();
    EXPECT_EQ (meter.view->shownValue, 0.0f);

    // NaN never compares equal to the shown value, so this checks that such a change still reaches
    // the view.
    processor.live[16][0] = std::nanf ("");
    meter.refresh();
    EXPECT_TRUE (std::isnan (meter.view->shownValue));
}

TEST_F (MeterContainerTest, BarHangsFromTheTopInTheMiddleOfTheView)
{
    processor.hasLive[16] = true;
    processor.live[16][0] = 60.0f;
    PeakMeterContainer meter (parameters.duckerMeter, "");
    meter.attach (state);
    meter.setBounds (0, 0, 50, 140);
    auto& view = *meter.view;
    auto image = render (view);

    const auto w = view.getWidth();
    // The bar is 60 % of the view width and centred; x + 1 lies just inside its left edge and x -
    // 2 just outside.
    const auto bar = (int) ((float) w * 0.6f);
    const auto x = (w - bar) / 2;
    const auto h = view.getHeight();
    EXPECT_EQ (image.getPixelAt (x + 1, h / 2), view.viewColour);
    // A value of 60 fills 0.75, so the bar hangs down to three quarters of the height; two pixels
    // below that only the translucent track shows.
    EXPECT_TRUE (nearColour (image.getPixelAt (x + 1, (int) (0.75f * (float) h) + 2), view.viewColour.withAlpha ((juce::uint8) 0x26)));
    EXPECT_EQ (image.getPixelAt (x - 2, h / 2).getAlpha(), 0);
}

TEST_F (MeterContainerTest, MeterWithoutLiveValueShowsOnlyItsTrack)
{
    PeakMeterContainer meter (parameters.duckerMeter, "");
    meter.attach (state);
    meter.setBounds (0, 0, 50, 140);
    meter.refresh();
    // With no source the shown value stays at -1 and only the track is drawn.
    EXPECT_EQ (meter.view->shownValue, -1.0f);

    const auto image = render (*meter.view);
    EXPECT_TRUE (nearColour (image.getPixelAt (meter.view->getWidth() / 2, 3), meter.view->viewColour.withAlpha ((juce::uint8) 0x26)));
}

TEST_F (MeterContainerTest, LedBrightnessFollowsTheLiveValue)
{
    processor.hasLive[16] = true;
    LEDContainer led (parameters.duckerMeter, "");
    led.attach (state);
    led.setAccentColour (juce::Colour (0xff54bd61));
    led.setBounds (0, 0, 60, 90);
    auto& view = *led.view;
    const auto centre = view.getLocalBounds().getCentre();

    // Alpha at the centre goes from 102 at 0 to 255 at 1; values below 0 or above 1 give the same
    // alpha as the nearer end.
    const std::vector<std::pair<float, int>> cases { { 0.5f, 179 }, { 0.0f, 102 }, { -3.0f, 102 }, { 1.0f, 255 }, { 4.0f, 255 } };

    for (const auto& [value, alpha] : cases)
    {
        processor.live[16][0] = value;
        led.refresh();
        EXPECT_EQ (view.levels[0], value);
        EXPECT_EQ (render (view).getPixelAt (centre.x, centre.y).getAlpha(), alpha) << value;
    }
}

TEST_F (MeterContainerTest, LedWithoutSourceKeepsItsLevels)
{
    LEDContainer led (parameters.duckerMeter, "");
    led.view->levels[0] = 0.3f;
    led.refresh();
    EXPECT_EQ (led.view->levels[0], 0.3f);
}

TEST_F (MeterContainerTest, RightClickOnAMeterOffersNoParameter)
{
    RecordingDelegate delegate;
    PeakMeterContainer meter (parameters.duckerMeter, "");
    meter.delegate = &delegate;
    // The last argument marks a right click; the meter's parameter is display-only, so the
    // request's entry carries no parameter.
    meter.mouseDown (mouseEvent (meter, { 1.0f, 1.0f }, true));
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].parameter, nullptr);
}

TEST_F (MeterContainerTest, MeterViewGeometry)
{
    PeakMeterContainer meter (parameters.duckerMeter, "");
    meter.setBounds (0, 0, 51, 141);
    const auto m = getMargin();
    // One margin on each side, the caption plus 2 margins above, and the caption plus 4 margins
    // taken off the height.
    EXPECT_EQ (meter.view->getBounds(),
               juce::Rectangle<int> ((int) m, (int) (2.0f * m + meter.captionHeight), (int) (51.0f - 2.0f * m), (int) (141.0f - meter.captionHeight - 4.0f * m)));
}
