#include "../support/ControlTestFixture.h"
#include "ForgivingXErrorHandler.h"
#include "containers/OnOffContainer.h"
#include "containers/RadioContainer.h"
#include "containers/SliderContainer.h"
#include "containers/XYControlContainer.h"

namespace
{
/** Puts a control in a window of its own and clicks it through the window's peer,
    so events take the same route as a user's: hit testing, hover state, mouse listeners. */
class ClickRoutingTest : public ControlTest
{
protected:
    void SetUp() override
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "no display";

        installForgivingXErrorHandler();
    }

    void TearDown() override
    {
        if (shown != nullptr)
            shown->removeFromDesktop();
    }

    void show (UIContainer& container, int width, int height)
    {
        container.setBounds (100, 100, width, height);
        container.addToDesktop (0);
        container.setVisible (true);
        shown = &container;
        pumpMessages (50);
        ASSERT_NE (container.getPeer(), nullptr);
    }

    /** Sends a mouse event at a point of the shown container; `buttons` empty means all released. */
    void send (juce::Point<int> position, juce::ModifierKeys buttons)
    {
        shown->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                            position.toFloat(),
                                            buttons,
                                            juce::MouseInputSource::defaultPressure,
                                            juce::MouseInputSource::defaultOrientation,
                                            juce::Time::currentTimeMillis() + (eventTime += 50));
    }

    void click (juce::Point<int> position, bool right = false)
    {
        send (position, {});
        send (position, juce::ModifierKeys (right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier));
        send (position, {});
        pumpMessages (20);
    }

    void drag (juce::Point<int> from, juce::Point<int> to, bool release)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        send (from, {});
        send (from, left);
        send (to, left);

        if (release)
            send (to, {});
    }

    static juce::Point<int> centreOf (juce::Component& child, juce::Component& top)
    {
        return top.getLocalPoint (&child, child.getLocalBounds().getCentre());
    }

    /** The container is a local of the test body, gone by TearDown: the pointer clears itself then. */
    juce::Component::SafePointer<juce::Component> shown;
    juce::int64 eventTime = 0;
};

/** A bare container with one child on its right half; counts the presses its handler sees. */
struct CountingContainer : public UIContainer
{
    explicit CountingContainer (ParameterBase* p) : UIContainer (p, "Room Size") { addAndMakeVisible (child); }

    void attach (juce::AudioProcessorValueTreeState&) override {}
    void resized() override
    {
        UIContainer::resized();
        child.setBounds (getLocalBounds().withTrimmedTop (30).removeFromRight (getWidth() / 2));
    }
    void mouseDown (const juce::MouseEvent& event) override
    {
        ++presses;
        UIContainer::mouseDown (event);
    }

    juce::Component child;
    int presses = 0;
};
} // namespace

TEST_F (ClickRoutingTest, RightClickOnTheSliderReachesTheContainerAndLeavesTheValue)
{
    SliderContainer container (parameters.roomSize, "Room Size", {});
    RecordingDelegate delegate;
    container.delegate = &delegate;
    container.attach (state);
    show (container, 60, 200);

    click (centreOf (*container.slider, container).translated (0, -60), true);

    EXPECT_FLOAT_EQ (plainValue (parameters.roomSize), 50.0f);
    ASSERT_EQ (delegate.requests.size(), 1u);
    EXPECT_EQ (delegate.requests[0][0].parameter, parameters.roomSize);
    EXPECT_EQ (delegate.requests[0][0].caption, "ROOM SIZE");
}

TEST_F (ClickRoutingTest, ClickOnTheFreezeButtonWritesTheBoolAndUndoRestores)
{
    OnOffContainer container (parameters.freeze, "Freeze", { "FREEZE", "FREEZE" });
    container.attach (state);
    show (container, 80, 60);

    click (centreOf (*container.button, container));
    EXPECT_EQ (plainValue (parameters.freeze), 1.0f);
    container.refresh();
    EXPECT_TRUE (container.button->getToggleState());
    flushToTree();

    click (centreOf (*container.button, container));
    EXPECT_EQ (plainValue (parameters.freeze), 0.0f);

    flushToTree();
    undoManager.undo();
    EXPECT_EQ (plainValue (parameters.freeze), 1.0f) << "each click is its own undo step";
}

TEST_F (ClickRoutingTest, ClickOnARadioButtonWritesItsChoiceEvenWhenAlreadyOn)
{
    RadioContainer container (parameters.filterType, "Filter Type", { "lowshelf", "hipass" });
    container.attach (state);
    show (container, 60, 120);

    click (centreOf (*container.buttons[1], container));
    EXPECT_EQ (plainValue (parameters.filterType), 1.0f);
    EXPECT_TRUE (container.buttons[1]->getToggleState());

    setPlainValue (parameters.filterType, 0.0f); // the host moves it, the radio has not refreshed yet
    click (centreOf (*container.buttons[1], container));
    EXPECT_EQ (plainValue (parameters.filterType), 1.0f);
}

TEST_F (ClickRoutingTest, TransformPadDragWritesAndReleaseReturnsToRest)
{
    XYControlContainer<XYControlView> container (parameters.shifterFrequency, parameters.shifterMix, "Transform");
    container.attach (state);
    show (container, 140, 120);

    const auto view = container.view->getBounds();
    drag (view.getCentre(), view.getTopRight().translated (-1, 1), false);
    EXPECT_GT (plainValue (parameters.shifterFrequency), 95.0f);
    EXPECT_GT (plainValue (parameters.shifterMix), 95.0f);

    send (view.getTopRight().translated (-1, 1), {});
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), -100.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterMix), 0.0f);
}

TEST_F (ClickRoutingTest, ARightClickOnTheContainerOrAChildAsksTheControlEditorOnce)
{
    CountingContainer container (parameters.roomSize);
    RecordingDelegate delegate;
    container.delegate = &delegate;
    show (container, 100, 100);

    click ({ 10, 60 }, true);
    EXPECT_EQ (container.presses, 1) << "a click on the container itself";
    EXPECT_EQ (delegate.requests.size(), 1u);

    click (centreOf (container.child, container), true);
    EXPECT_EQ (container.presses, 2) << "a click on a child";
    ASSERT_EQ (delegate.requests.size(), 2u);
    EXPECT_EQ (delegate.requests[1][0].parameter, parameters.roomSize);
}
