/*
 * Tests the switch-like containers: on-off toggles, radio groups, bit-flag groups, toggle groups
 * and plain buttons. An incoming value is stored by parameterChanged and shown only on the next
 * refresh, so every state check follows a refresh. User clicks write the parameter, and once the
 * state has been flushed to its tree one undo restores it. Radio groups pick a button by index, or
 * by spreading choices over the range when normalised, and accept clicks only from a hovered or
 * held button. Labels, layout and the forwarding of colour and dimming are checked against
 * expected values.
 */
#include "../support/ControlTestFixture.h"
#include "containers/OnOffContainer.h"
#include "containers/OnOffGroupContainer.h"
#include "containers/RadioContainer.h"
#include "containers/SimpleButtonContainer.h"

#include <cmath>
#include <thread>

namespace
{
class SwitchContainerTest : public ControlTest
{
};

struct CountingButtonDelegate : public SimpleButtonContainerDelegate
{
    // Records each pressed container in order, so tests can count presses and see which container
    // reported.
    void buttonPressed (SimpleButtonContainer* container) override { pressed.push_back (container); }
    std::vector<SimpleButtonContainer*> pressed;
};
} // namespace

TEST_F (SwitchContainerTest, OnOffTextsComeFromTheStrings)
{
    // No strings keep ON and OFF, one string labels both states, two give the on text then the off
    // text, and more than two fall back to the defaults.
    const std::vector<std::tuple<std::vector<std::string>, juce::String, juce::String>> cases {
        { {}, "ON", "OFF" },
        { { "Sym" }, "Sym", "Sym" },
        { { "FREEZE", "FROZEN" }, "FREEZE", "FROZEN" },
        { { "a", "b", "c" }, "ON", "OFF" },
    };

    for (const auto& [strings, on, off] : cases)
    {
        OnOffContainer container (parameters.freeze, "Freeze", strings);
        EXPECT_EQ (container.lookAndFeel.onText, on);
        EXPECT_EQ (container.lookAndFeel.offText, off);
        EXPECT_TRUE (container.polled);
    }
}

TEST_F (SwitchContainerTest, ValuesRoundAwayFromZeroToTheSwitchState)
{
    OnOffContainer container (parameters.freeze, "Freeze", {});
    // Values round away from zero, so 0.5 and -0.5 both switch on while 0.4 stays off.
    const std::vector<std::pair<float, bool>> cases { { 0.4f, false }, { 0.6f, true }, { 0.5f, true }, { 0.0f, false }, { -0.5f, true } };

    for (const auto& [value, on] : cases)
    {
        // Starts from the opposite state so a missing update would show.
        container.button->setToggleState (! on, juce::dontSendNotification);
        container.parameterChanged ("Freeze", value);
        EXPECT_NE (container.button->getToggleState(), on) << "nothing shows before refresh";
        container.refresh();
        EXPECT_EQ (container.button->getToggleState(), on) << value;
    }
}

TEST_F (SwitchContainerTest, BoolParameterClickWritesAndOneUndoRestores)
{
    OnOffContainer container (parameters.freeze, "Freeze", { "FREEZE", "FREEZE" });
    container.attach (state);
    container.refresh();
    EXPECT_FALSE (container.button->getToggleState());

    container.button->triggerClick();
    pumpMessages(); // triggerClick is delivered asynchronously
    EXPECT_EQ (plainValue (parameters.freeze), 1.0f);
    container.refresh();
    EXPECT_TRUE (container.button->getToggleState());

    flushToTree();
    ASSERT_TRUE (undoManager.canUndo());
    undoManager.undo();
    EXPECT_EQ (plainValue (parameters.freeze), 0.0f);
    container.refresh();
    EXPECT_FALSE (container.button->getToggleState());
}

TEST_F (SwitchContainerTest, HostChangesFromAnotherThreadAreNeverLost)
{
    OnOffContainer container (parameters.freeze, "Freeze", {});
    container.attach (state);

    // The host thread alternates 0 and 1 2000 times and ends on 1 while this thread keeps
    // refreshing; the final refresh must show the last write however the two threads interleaved.
    std::atomic<bool> done { false };
    std::thread host ([this, &done]
                      {
        for (int i = 0; i < 2000; ++i)
            setPlainValue (parameters.freeze, (float) (i % 2));
        setPlainValue (parameters.freeze, 1.0f);
        done = true; });

    while (! done)
        container.refresh();

    host.join();
    container.refresh();
    EXPECT_TRUE (container.button->getToggleState());
}

TEST_F (SwitchContainerTest, RadioFollowsAndWritesABoolParameter)
{
    RadioContainer radio (parameters.filterType, "Filter Type", { "lowshelf", "hipass" });
    ASSERT_EQ (radio.getNumChoices(), 2);
    EXPECT_EQ (radio.buttons[1]->getButtonText(), "hipass");
    radio.attach (state);
    radio.refresh();
    EXPECT_TRUE (radio.buttons[0]->getToggleState());

    // Clicks write only from a hovered or held button, so the hover state is set first.
    radio.buttons[1]->setState (juce::Button::buttonOver);
    radio.clickButton (1);
    EXPECT_EQ (plainValue (parameters.filterType), 1.0f);
    radio.refresh();
    EXPECT_TRUE (radio.buttons[1]->getToggleState());
    EXPECT_FALSE (radio.buttons[0]->getToggleState());

    flushToTree();
    undoManager.undo();
    EXPECT_EQ (plainValue (parameters.filterType), 0.0f);
    radio.refresh();
    EXPECT_TRUE (radio.buttons[0]->getToggleState());
}

TEST_F (SwitchContainerTest, RadioClickWritesOnlyFromAHoveredOrHeldButton)
{
    RadioContainer radio (parameters.mode, "Mode", { "a", "b", "c", "d" });
    radio.attach (state);

    // A click on a button that is neither hovered nor held writes nothing.
    radio.clickButton (2);
    EXPECT_EQ (plainValue (parameters.mode), 0.0f);

    radio.buttons[2]->setState (juce::Button::buttonDown);
    radio.clickButton (2);
    EXPECT_EQ (plainValue (parameters.mode), 2.0f);

    // Button 2 still shows on because no refresh has run, so this click writes from a button that
    // is already on.
    setPlainValue (parameters.mode, 0.0f);
    radio.buttons[2]->setState (juce::Button::buttonOver);
    radio.clickButton (2);
    EXPECT_EQ (plainValue (parameters.mode), 2.0f) << "clicking the button that is on writes again";
}

TEST_F (SwitchContainerTest, RadioWithoutStringsUsesTheTextCallback)
{
    RadioContainer radio (parameters.mode, "Mode", {});
    // Without strings the four labels come from the parameter's text callback.
    ASSERT_EQ (radio.getNumChoices(), 4);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (radio.buttons[(size_t) i]->getButtonText(), "Mode " + juce::String (i));

    // Room size has no text callback, so this radio has no buttons; laying it out must still work.
    RadioContainer withoutCallback (parameters.roomSize, "Room", {});
    EXPECT_EQ (withoutCallback.getNumChoices(), 0);
    withoutCallback.setBounds (0, 0, 50, 50);
}

TEST_F (SwitchContainerTest, RadioIgnoresIndicesOutsideItsButtons)
{
    RadioContainer radio (parameters.mode, "Mode", { "a", "b" });
    radio.buttons[1]->setToggleState (true, juce::dontSendNotification);

    // An index past the buttons, a negative index and NaN must neither set pending nor change the
    // shown button.
    for (auto value : { 5.0f, -1.0f, std::nanf ("") })
    {
        radio.parameterChanged ("Mode", value);
        radio.refresh();
        EXPECT_FALSE (radio.pending);
        EXPECT_TRUE (radio.buttons[1]->getToggleState());
    }
}

TEST_F (SwitchContainerTest, NormalisedRadioSpreadsItsChoicesOverTheRange)
{
    RadioContainer radio (parameters.roomSize, "Scale", { "a", "b", "c" });
    radio.normalised = true;
    // With three choices spread over the range, 0.5 selects the middle one.
    radio.parameterChanged ("RoomSize", 0.5f);
    radio.refresh();
    EXPECT_TRUE (radio.buttons[1]->getToggleState());

    RadioContainer single (parameters.filterGain, "Single", { "only" });
    single.normalised = true;
    single.attach (state);
    // A nonzero start, so the click's write is visible.
    setPlainValue (parameters.filterGain, 10.0f);
    single.buttons[0]->setState (juce::Button::buttonOver);
    single.clickButton (0);
    // One choice leaves no spacing between choices, yet the click must write a finite value, here
    // 0.
    EXPECT_TRUE (std::isfinite (plainValue (parameters.filterGain)));
    EXPECT_FLOAT_EQ (plainValue (parameters.filterGain), 0.0f);
}

TEST_F (SwitchContainerTest, RadioButtonsStackInAColumn)
{
    RadioContainer radio (parameters.filterType, "Filter Type", { "lowshelf", "hipass" });
    radio.setBounds (0, 0, 60, 120);
    // Buttons are separated by half the stroke width.
    const auto gap = 0.5f * getStrokeWidth();
    const auto margin = getMargin();
    const auto top = 2.0f * margin + radio.captionHeight;
    const auto w = 60.0f - 2.0f * margin;
    // Each of the two buttons takes half the height left after the caption, 4 margins and the one
    // gap.
    const auto h = (120.0f - radio.captionHeight - 4.0f * margin - gap) / 2.0f;

    EXPECT_EQ (radio.buttons[0]->getBounds(), juce::Rectangle<int> ((int) ((60.0f - w) / 2.0f), (int) top, (int) w, (int) h));
    // The second button starts one button height plus the gap below the first.
    EXPECT_EQ (radio.buttons[1]->getY(), (int) (top + h + gap));
}

TEST_F (SwitchContainerTest, BitFlagsSwitchOneBitEach)
{
    BitFlagsGroupContainer group (parameters.flags, "Flags", { "one", "two" });
    // Three members, one per bit, although only two strings are given.
    ASSERT_EQ (group.members.size(), 3u);

    std::vector<BitFlagsContainer*> bits;
    for (auto& member : group.members)
        bits.push_back (dynamic_cast<BitFlagsContainer*> (member.get()));

    // Each member owns one bit: 1, 2 and 4.
    EXPECT_EQ (bits[0]->bitValue, 1);
    EXPECT_EQ (bits[1]->bitValue, 2);
    EXPECT_EQ (bits[2]->bitValue, 4);
    EXPECT_EQ (bits[1]->lookAndFeel.onText, "two");
    EXPECT_EQ (bits[2]->lookAndFeel.onText, "ON") << "a bit beyond the strings gets no text";

    group.attach (state);
    // 5 sets bits 1 and 4, so the first and third toggles show on.
    setPlainValue (parameters.flags, 5.0f);
    group.refresh();
    EXPECT_TRUE (bits[0]->button->getToggleState());
    EXPECT_FALSE (bits[1]->button->getToggleState());
    EXPECT_TRUE (bits[2]->button->getToggleState());

    // Toggling flips only this member's bit: 5 with bit 2 added gives 7.
    bits[1]->toggle();
    EXPECT_EQ (plainValue (parameters.flags), 7.0f);

    // Resets to 5 and flushes it to the tree before the next toggle, which clears bit 1 and leaves
    // 4.
    setPlainValue (parameters.flags, 5.0f);
    flushToTree();
    bits[0]->toggle();
    EXPECT_EQ (plainValue (parameters.flags), 4.0f);

    flushToTree();
    // One undo after the flush brings back 5.
    undoManager.undo();
    EXPECT_EQ (plainValue (parameters.flags), 5.0f);
}

TEST (BitFlagsGroup, BitCountIsSaneForEveryMaximum)
{
    // A maximum of 0.5, zero, a negative value or NaN gives no bits, and a huge maximum is capped
    // at 24.
    const std::vector<std::pair<float, int>> cases {
        { 7.0f, 3 }, { 1.0f, 1 }, { 3.0f, 2 }, { 8.0f, 3 }, { 0.5f, 0 }, { 0.0f, 0 }, { -3.0f, 0 }, { std::nanf (""), 0 }, { 1.0e9f, 24 }
    };

    for (const auto& [maximum, bits] : cases)
        EXPECT_EQ (BitFlagsGroupContainer::countBits (maximum), bits) << maximum;
}

TEST_F (SwitchContainerTest, GroupOfThreeLaysOutTwoRowsWithTheLastSpanning)
{
    OnOffGroupContainer group ({ parameters.freeze, parameters.filterType, parameters.freeze }, "Group", { "A", "B", "C" });
    ASSERT_EQ (group.members.size(), 3u);
    // Group members hide their own captions and have no left margin.
    EXPECT_FALSE (group.members[0]->captionVisible);
    EXPECT_EQ (group.members[0]->getLeftMargin(), 0.0f);
    // The third string labels the third member's off state.
    EXPECT_EQ (dynamic_cast<OnOffContainer*> (group.members[2].get())->lookAndFeel.offText, "C");

    group.setBounds (0, 0, 200, 150);
    const auto g = getMargin();
    // Two equal columns inside the outer margins, and two equal rows in the height left after the
    // caption and 4 margins.
    const auto cell = (200.0f - 2.0f * g) / 2.0f;
    const auto row = (150.0f - 4.0f * g - group.captionHeight) / 2.0f;
    // Each cell is inset by half a margin on each side, so members are one margin narrower and
    // shorter than their cell.
    const auto x0 = g / 2.0f + g;
    const auto y0 = 2.0f * g + group.captionHeight + g / 2.0f;

    EXPECT_EQ (group.members[0]->getBounds(), juce::Rectangle<int> ((int) x0, (int) y0, (int) (cell - g), (int) (row - g)));
    EXPECT_EQ (group.members[1]->getBounds(), juce::Rectangle<int> ((int) (cell + x0), (int) y0, (int) (cell - g), (int) (row - g)));
    // The third member starts the second row and spans both columns.
    EXPECT_EQ (group.members[2]->getBounds(), juce::Rectangle<int> ((int) x0, (int) (row + y0), (int) (2.0f * cell - g), (int) (row - g)));
}

TEST_F (SwitchContainerTest, GroupForwardsColourAndDimming)
{
    OnOffGroupContainer group ({ parameters.freeze, parameters.filterType }, "Group", {});
    group.setAccentColour (juce::Colour (0xffffa600));
    group.setDimmed (true);

    for (auto& member : group.members)
    {
        auto* toggle = dynamic_cast<OnOffContainer*> (member.get());
        EXPECT_EQ (toggle->lookAndFeel.accentColour, juce::Colour (0xffffa600));
        EXPECT_TRUE (toggle->lookAndFeel.dimmed);
    }
}

TEST_F (SwitchContainerTest, SimpleButtonReportsPressesOnlyToADelegate)
{
    SimpleButtonContainer container (parameters.freeze, "Reset all");
    EXPECT_EQ (container.button->getButtonText(), "Reset all");
    EXPECT_FALSE (container.captionVisible);
    EXPECT_FALSE (container.polled);

    // Without a delegate the click is dropped.
    container.buttonClicked (container.button.get());

    CountingButtonDelegate delegate;
    container.buttonDelegate = &delegate;
    container.buttonClicked (container.button.get());
    ASSERT_EQ (delegate.pressed.size(), 1u);
    EXPECT_EQ (delegate.pressed[0], &container);
}

TEST_F (SwitchContainerTest, OnOffButtonPixelsShowTheSwitchState)
{
    OnOffContainer container (parameters.freeze, "Freeze", {});
    container.setBounds (0, 0, 80, 60);
    container.parameterChanged ("Freeze", 1.0f);
    container.refresh();

    const auto button = container.button->getBounds();
    auto image = render (container);
    EXPECT_EQ (image.getPixelAt (button.getX() + 3, button.getBottom() - 3), container.accentColour) << "an on toggle is filled";

    container.parameterChanged ("Freeze", 0.0f);
    container.refresh();
    image = render (container);
    EXPECT_EQ (image.getPixelAt (button.getCentreX(), button.getBottom() - 4).getAlpha(), 0) << "an off toggle is outlined";
}
