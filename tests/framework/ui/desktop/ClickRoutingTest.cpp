/*
 * Shows each control in a desktop window and sends mouse events through the window's peer, so hit
 * testing, hover and listeners decide where each event goes. The fixture's send, click and drag
 * helpers stamp events from a shared eventTime. click also delivers posted messages before
 * returning, so their effects are in place when the test checks. GestureCounter listens to one
 * host parameter for as long as it lives and checks that a user edit wrote inside exactly one
 * begin/end gesture pair. CountingContainer counts the presses its own handler sees, and the tests
 * read plain values, delegate requests and undo results.
 */
#include "../support/ControlTestFixture.h"
#include "DesktopTestWindow.h"
#include "MessageLoopWaits.h"
#include "SyntheticMouseEvents.h"
#include "containers/OnOffContainer.h"
#include "containers/RadioContainer.h"
#include "containers/SliderContainer.h"
#include "containers/XYControlContainer.h"
#include "periphery/envelope/SimpleCurveView.h"
#include "periphery/sample/SampleViewContainer.h"
#include "periphery/sequencer/CurveSequencerGrid.h"
#include "periphery/sequencer/StepSequencerStep.h"

namespace
{
/** Puts a control in a window of its own and clicks it through the window's peer,
    so events take the same route as a user's: hit testing, hover state, mouse listeners. */
class ClickRoutingTest : public ControlTest
{
protected:
    void SetUp() override { TAVRIX_PREPARE_WINDOW_TEST(); }

    void show (juce::Component& container, int width, int height)
    {
        ASSERT_TRUE (window.show (container, { 100, 100, width, height }));
    }

    /** Sends a mouse event at a point of the shown container; `buttons` empty means all released. */
    void send (juce::Point<int> position, juce::ModifierKeys buttons)
    {
        sendThroughPeer (window.getPeer(), position.toFloat(), buttons, eventTime);
    }

    void click (juce::Point<int> position, bool right = false)
    {
        clickThroughPeer (window.getPeer(), position.toFloat(), eventTime, right);
        // Handlers may post messages; delivering them here lets the test check their effects
        // straight after the click.
        ASSERT_TRUE (MessageLoopWaits::deliverPosted());
    }

    void drag (juce::Point<int> from, juce::Point<int> to, bool release)
    {
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        // A move with no button comes first, as a real pointer would make, so hover and enter
        // happen before the press.
        send (from, {});
        send (from, left);
        send (to, left);

        // Without release the button stays down, so a test can check values mid-drag.
        if (release)
            send (to, {});
    }

    static juce::Point<int> centreOf (juce::Component& child, juce::Component& top)
    {
        // Positions sent through the peer are in the top component's coordinates, so a child's
        // centre is converted first.
        return top.getLocalPoint (&child, child.getLocalBounds().getCentre());
    }

    /** Shows a local of the test body, gone before the window helper: forgotten then. */
    DesktopTestWindow window;
    juce::int64 eventTime = 0;
};

/** Counts one host parameter's gestures, and the writes made while none was open. */
struct GestureCounter : public juce::AudioProcessorParameter::Listener
{
    // The listener is added on construction and removed on destruction, so a counter sees only the
    // edits made during its lifetime.
    explicit GestureCounter (juce::RangedAudioParameter* p) : parameter (*p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        ++writes;
        // A write made while no gesture is open counts against the edit.
        writesOutside += open ? 0 : 1;
    }
    void parameterGestureChanged (int, bool starting) override
    {
        (starting ? begins : ends) += 1;
        // open follows the latest change, while begins and ends count each kind separately.
        open = starting;
    }

    /** One user edit: written, inside exactly one gesture. */
    void expectOneGesture (const char* edit) const
    {
        // For example, a drag that writes three times between one begin and one end passes. A
        // write before the begin adds to writesOutside and fails.
        EXPECT_GT (writes, 0) << edit;
        EXPECT_EQ (writesOutside, 0) << edit;
        EXPECT_EQ (begins, 1) << edit;
        EXPECT_EQ (ends, 1) << edit;
    }

    juce::RangedAudioParameter& parameter;
    int begins = 0, ends = 0, writes = 0, writesOutside = 0;
    bool open = false;
};

/** A bare container with one child on its right half; counts the presses its handler sees. */
struct CountingContainer : public UIContainer
{
    // attach is empty, so nothing binds the parameter to state; the container needs it only for
    // the delegate's request.
    explicit CountingContainer (ParameterBase* p) : UIContainer (p, "Room Size") { addAndMakeVisible (child); }

    void attach (juce::AudioProcessorValueTreeState&) override {}
    void resized() override
    {
        UIContainer::resized();
        // The child covers the right half below the top 30 px, so (10, 60) lands on the container
        // and the child's centre lands on the child.
        child.setBounds (getLocalBounds().withTrimmedTop (30).removeFromRight (getWidth() / 2));
    }
    void mouseDown (const juce::MouseEvent& event) override
    {
        ++presses;
        // Passing the event on keeps UIContainer's handling, which sends the right-click request
        // to the delegate.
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

    // A point 60 px above the slider's centre is still on the slider. The right click must leave
    // room size at 50 and send one request.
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
    // Flushing between the clicks closes the first click's transaction, so undoing the second
    // click goes back only to 1.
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

    // The host writes 0 while the button still shows as on. Clicking it must write 1 again rather
    // than be skipped as unchanged.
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
    // The drag ends one pixel inside the top-right corner, so the values come close to 100 but
    // stay below it.
    drag (view.getCentre(), view.getTopRight().translated (-1, 1), false);
    EXPECT_GT (plainValue (parameters.shifterFrequency), 95.0f);
    EXPECT_GT (plainValue (parameters.shifterMix), 95.0f);

    // Releasing without hold returns both parameters to rest.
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

    // The press on the child reaches the container's handler once more, giving two presses rather
    // than three. It adds one request, for room size.
    click (centreOf (container.child, container), true);
    EXPECT_EQ (container.presses, 2) << "a click on a child";
    ASSERT_EQ (delegate.requests.size(), 2u);
    EXPECT_EQ (delegate.requests[1][0].parameter, parameters.roomSize);
}

TEST_F (ClickRoutingTest, AStepSequencerStepDragOrClickIsOneHostGesture)
{
    StepSequencerStep step (parameters.roomSize);
    step.attach (state);
    show (step, 40, 200);

    {
        GestureCounter room (step.rangedParameter);
        // An upward drag from y 150 to 50, released; the step must open one gesture around all its
        // writes and then close it.
        drag ({ 20, 150 }, { 20, 50 }, true);
        room.expectOneGesture ("drag");
    }
    {
        GestureCounter room (step.rangedParameter);
        // A fresh counter for the click, so the drag's gesture is not counted again.
        click ({ 20, 100 });
        room.expectOneGesture ("click");
    }
}

TEST_F (ClickRoutingTest, ACurveSequencerDragAcrossStepsGivesEachStepOneHostGesture)
{
    // The drag starts at x 50 and ends at x 150 of the 200 px grid. Each step's level parameter
    // must get exactly one gesture of its own.
    CurveSequencerStep first (0, parameters.roomSize, nullptr), second (1, parameters.shifterMix, nullptr);
    first.attach (state);
    second.attach (state);
    CurveSequencerGrid grid;
    grid.valueTreeState = &state;
    grid.steps = { &first, &second };
    grid.stepCount = 2;
    show (grid, 200, 100);

    GestureCounter room (first.levelParameter), mix (second.levelParameter);
    drag ({ 50, 60 }, { 150, 20 }, true);
    room.expectOneGesture ("first step");
    mix.expectOneGesture ("second step");
}

TEST_F (ClickRoutingTest, ASimpleCurveDragIsOneHostGesture)
{
    SimpleCurveView view;
    view.valueTreeState = &state;
    // The amount parameter is looked up in state by the input gain's ID.
    view.amountParameter = state.getParameter (juce::String (parameters.inputGain->parameterID));
    show (view, 100, 100);

    GestureCounter amount (view.amountParameter);
    drag ({ 20, 20 }, { 70, 70 }, true);
    amount.expectOneGesture ("drag");
}

TEST_F (ClickRoutingTest, ASampleCursorDragIsOneHostGestureAndItsOwnUndoStep)
{
    SampleViewContainer container (parameters.duckerMeter, { nullptr, nullptr, parameters.roomSize, parameters.shifterMix }, "Sample");
    container.attach (state);
    show (container, 400, 160);

    // The earlier edit is flushed into the transaction opened here. The cursor drag must begin a
    // new one, so that undo leaves the mix at 20.
    undoManager.beginNewTransaction();
    setPlainValue (parameters.shifterMix, 20.0f); // an earlier edit, in the current undo step
    flushToTree();

    // The first cursor of the sample view's control view, dragged 40 px right from its centre.
    auto& cursor = *container.view->window->controlView->cursors[0];
    GestureCounter start (container.cursorParameters[0]);
    const auto from = centreOf (cursor, container);
    drag (from, from.translated (40, 0), true);
    start.expectOneGesture ("cursor drag");
    // The drag moves room size above 55, and one undo returns it to 50.
    EXPECT_GT (plainValue (parameters.roomSize), 55.0f);

    flushToTree();
    undoManager.undo();
    EXPECT_FLOAT_EQ (plainValue (parameters.roomSize), 50.0f);
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterMix), 20.0f) << "the drag did not merge into the earlier step";
}
