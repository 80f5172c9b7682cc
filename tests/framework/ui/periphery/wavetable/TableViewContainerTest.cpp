/*
 * Tests two containers sharing the TableViewContainer base, a table waveshaper and a wavetable. It
 * checks their layout of window and strips, the 2D/3D toggle, parameter and live-value binding,
 * colour and dimming, and right-click requests. The fixture gives both containers the same
 * recording delegate, bounds and state. Their parameters come from ControlTest's set, so captions
 * and IDs are those of roomSize, shifterFrequency and freeze.
 */
#include "../../support/ControlTestFixture.h"

#include "metrics/DesignMetrics.h"
#include "periphery/waveshaper/TableWaveshaperViewContainer.h"
#include "periphery/wavetable/WavetableViewContainer.h"

namespace
{
// Both containers are built and attached in the constructor; tests may change their bounds or
// attach again.
class TableViewContainerTest : public ControlTest
{
protected:
    TableViewContainerTest()
    {
        // Both are handled through the base type so each gets identical setup.
        for (auto* c : std::initializer_list<TableViewContainer*> { &shaper, &wavetable })
        {
            c->delegate = &delegate;
            c->setBounds (0, 0, 400, 300);
            c->attach (state);
        }
    }

    RecordingDelegate delegate;
    // The shaper takes a third parameter, freeze, which its asymmetry switch offers on
    // right-click; the wavetable takes only two.
    TableWaveshaperViewContainer shaper { parameters.roomSize, parameters.shifterFrequency, parameters.freeze, "Shaper" };
    WavetableViewContainer wavetable { parameters.roomSize, parameters.shifterFrequency, "Table" };
};

struct LayoutCase
{
    const char* name;
    bool leftMargin;
    // side and bottom are the strip sizes as fractions of the inner width, including for the
    // bottom strip's height.
    float side, bottom;
};
} // namespace

TEST_F (TableViewContainerTest, StripsAreFractionsOfTheInnerWidthAndSitOneLeftMarginBelowTheWindow)
{
    const auto m = getMargin();

    for (const auto& c : { LayoutCase { "shaper", true, 0.06f, 0.05f },
                           LayoutCase { "shaper, no left margin", false, 0.06f, 0.05f },
                           LayoutCase { "wavetable", true, 0.11f, 0.09f } })
    {
        // The wavetable case is picked out by its 0.11 side fraction; the other cases use the
        // shaper.
        TableViewContainer& container = c.side == 0.11f ? static_cast<TableViewContainer&> (wavetable) : shaper;
        container.leftMargin = c.leftMargin;
        container.setBounds (0, 0, 400, 600); // tall and narrow: the bottom strip stays thin
        container.resized();
        // The inner width drops the left margin only when it is on, while the height always loses
        // 4 margins. With m = 10: w = 380, side strip 22.8 → 22, window width 357.2 → 357.
        const auto left = c.leftMargin ? m : 0.0f;
        const auto w = 400.0f - left - m;
        const auto h = 600.0f - 4.0f * m;
        const auto window = container.window->getBounds();
        const auto bottomStrip = container.amountSlider->getBounds();

        // The window starts two margins down at the left edge of the inner area.
        EXPECT_EQ (window, juce::Rectangle<int> ((int) left, (int) (2.0f * m), (int) (w - c.side * w), (int) (h - c.bottom * w))) << c.name;
        EXPECT_EQ (container.shapeSlider->getBounds(), juce::Rectangle<int> ((int) (w + left - c.side * w), (int) (2.0f * m), (int) (c.side * w), (int) (h - c.bottom * w))) << c.name;
        EXPECT_EQ (bottomStrip.getHeight(), (int) (c.bottom * w)) << c.name;
        // The window's bottom is 2m + h − bottom × w. The strip starts `left` below it: one margin
        // with a left margin, none without.
        EXPECT_EQ (bottomStrip.getY(), (int) (h + 2.0f * m - c.bottom * w + left)) << c.name;
        EXPECT_EQ (container.toggle->getY(), bottomStrip.getY()) << c.name;
        // The toggle sits half a left margin into the side column, level with the bottom strip.
        EXPECT_EQ (container.toggle->getX(), (int) (0.5f * left + (w + left - c.side * w))) << c.name;

        if (! c.leftMargin)
        {
            EXPECT_LE (std::abs (bottomStrip.getY() - window.getBottom()), 1) << "directly under the window";
        }
    }

    // The asymmetry switch is placed by fractions of the inner height and width at a 300-high
    // layout.
    shaper.leftMargin = true;
    shaper.setBounds (0, 0, 400, 300);
    const auto w = 400.0f - 2.0f * m;
    const auto h = 300.0f - 4.0f * m;
    EXPECT_EQ (shaper.asymmetrySwitch->getBounds(), juce::Rectangle<int> ((int) (0.04f * h), (int) (0.05f * h), (int) (0.08f * w), (int) (0.12f * h)));
}

TEST_F (TableViewContainerTest, ToggleStartsInEachContainersModeAndSwitchesTheView)
{
    // The shaper starts flat (2D) and the wavetable stacked (3D), each matching its toggle state.
    EXPECT_FALSE (shaper.toggle->getToggleState());
    EXPECT_FALSE (shaper.window->stacked);
    EXPECT_TRUE (wavetable.toggle->getToggleState());
    EXPECT_TRUE (wavetable.window->stacked);
    EXPECT_EQ (shaper.toggleLook.onText, "3D");
    EXPECT_EQ (shaper.toggleLook.offText, "2D");
    EXPECT_FALSE (shaper.captionVisible);
    EXPECT_FALSE (shaper.shapeSlider->captionVisible);
    EXPECT_EQ (shaper.amountSlider->slider->getSliderStyle(), juce::Slider::LinearHorizontal);

    // Without a mode flag or table owner the toggle still switches the view.
    shaper.toggle->triggerClick();
    // triggerClick delivers its click through the message queue, so messages are pumped before
    // checking.
    pumpMessages();
    EXPECT_TRUE (shaper.window->stacked);

    // Once a mode flag and change flag are wired, the click both clears the mode and flags the
    // tables as changed.
    bool mode = false;
    bool changed = false;
    wavetable.modeFlag = &mode;
    wavetable.window->tablesChanged = &changed;
    wavetable.toggle->triggerClick();
    pumpMessages();
    EXPECT_FALSE (wavetable.window->stacked);
    EXPECT_FALSE (mode);
    EXPECT_TRUE (changed);
}

TEST_F (TableViewContainerTest, AttachBindsTheWindowToBothParametersAndTheirLiveValues)
{
    // Live arrays are bound only for parameters flagged as having live values.
    processor.hasLive[(size_t) parameters.roomSize->index] = true;
    processor.hasLive[(size_t) parameters.shifterFrequency->index] = true;
    wavetable.attach (state);

    // Vertical is the first parameter and horizontal the second, matched by their state IDs.
    EXPECT_EQ (wavetable.window->verticalParameter, state.getParameter ("RoomSize"));
    EXPECT_EQ (wavetable.window->horizontalParameter, state.getParameter ("FreqShifterFrequency"));
    EXPECT_EQ (wavetable.window->livePosition, processor.live[(size_t) parameters.roomSize->index].data());
    EXPECT_EQ (wavetable.window->liveSecond, processor.live[(size_t) parameters.shifterFrequency->index].data());

    // Refresh copies the first live value into the window's position.
    processor.live[(size_t) parameters.roomSize->index][0] = 0.25f;
    wavetable.refresh();
    EXPECT_FLOAT_EQ (wavetable.window->position, 0.25f);
}

TEST_F (TableViewContainerTest, ColourAndDimmingReachTheirParts)
{
    // One call to setAccentColour reaches the toggle look, window, switch and slider look.
    const juce::Colour red (0xffff0000);
    shaper.setAccentColour (red);
    EXPECT_EQ (shaper.toggleLook.accentColour, red);
    EXPECT_EQ (shaper.window->colour, red);
    EXPECT_EQ (shaper.asymmetrySwitch->accentColour, red);
    EXPECT_EQ (shaper.amountSlider->lookAndFeel.accentColour, red);

    wavetable.setDimmed (true);
    EXPECT_TRUE (wavetable.toggleLook.dimmed);
    EXPECT_TRUE (wavetable.window->dimmed);
    EXPECT_TRUE (wavetable.shapeSlider->dimmed);
    EXPECT_TRUE (wavetable.amountSlider->lookAndFeel.dimmed);
}

TEST_F (TableViewContainerTest, RightClickOffersShapeAndAmountButTheSwitchOffersItsOwn)
{
    // A right click on the window gives one request with two entries: shape first, captioned "ROOM
    // SIZE", then amount.
    shaper.mouseDown (mouseEvent (*shaper.window, { 10.0f, 10.0f }, true));
    ASSERT_EQ (delegate.requests.size(), 1u);
    ASSERT_EQ (delegate.requests[0].size(), 2u);
    EXPECT_EQ (delegate.requests[0][0].caption, "ROOM SIZE");
    EXPECT_EQ (delegate.requests[0][0].parameter, parameters.roomSize);
    EXPECT_EQ (delegate.requests[0][1].parameter, parameters.shifterFrequency);

    // A left click adds no request.
    shaper.mouseDown (mouseEvent (*shaper.window, { 10.0f, 10.0f }));
    EXPECT_EQ (delegate.requests.size(), 1u) << "left clicks go to the children";

    // Both the container and the switch see this event, yet only one new request appears, holding
    // only freeze.
    const auto onSwitch = mouseEvent (*shaper.asymmetrySwitch->button, { 2.0f, 2.0f }, true);
    shaper.mouseDown (onSwitch);
    shaper.asymmetrySwitch->mouseDown (onSwitch);
    ASSERT_EQ (delegate.requests.size(), 2u);
    ASSERT_EQ (delegate.requests[1].size(), 1u);
    EXPECT_EQ (delegate.requests[1][0].parameter, parameters.freeze);
}
