// Input that Xlib has already read from the X connection must be handled without another event.
//
// Xlib moves the events that arrive while any call waits for a reply (JUCE's repaint, a pointer or
// property query) into a queue of its own; the connection's descriptor then stays quiet. A message
// loop that reads X events only when the descriptor is readable leaves such an input waiting for
// the next event, however long. Here a real click or key press (XTest, from a connection of the
// test's own) is made to arrive, then a round trip on JUCE's connection reads it into Xlib's queue
// before the loop looks: every time, the state that a badly timed repaint leaves now and then.
// The last case makes the round trip in a message callback and runs the loop as a host runs a
// plug-in's, calling back for readable descriptors only.

// GoogleTest before Xlib's headers, whose macros (None) clash with its names.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DesktopTestWindow.h"
#include "MessageLoopWaits.h"
#include "XTestInput.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <poll.h>

namespace
{
/** Counts what reaches it; paints nothing, so that no repaint sends the display anything. */
struct InputProbe : public juce::Component
{
    InputProbe() { setWantsKeyboardFocus (true); }

    void mouseEnter (const juce::MouseEvent&) override { ++enters; }
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    void mouseUp (const juce::MouseEvent&) override { ++releases; }
    bool keyPressed (const juce::KeyPress&) override
    {
        ++keys;
        return true;
    }

    int enters = 0, presses = 0, releases = 0, keys = 0;
};

/** The events waiting in Xlib's queue of JUCE's connection, without reading from the connection. */
int eventsInJuceQueue()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    return display != nullptr ? XEventsQueued (display, QueuedAlready) : 0;
}

/** One turn of a host's run loop as a Linux VST3 host runs a plug-in's (IRunLoop): it polls the
    descriptors that JUCE registered and calls back for those that are readable, nothing else. */
void hostRunLoopTurn (int timeoutMs)
{
    std::vector<pollfd> descriptors;

    for (auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        descriptors.push_back ({ fd, POLLIN, 0 });

    if (poll (descriptors.data(), descriptors.size(), timeoutMs) <= 0)
        return;

    for (const auto& descriptor : descriptors)
        if (descriptor.revents != 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (descriptor.fd);
}

/** Well above any delay of a loaded machine: an input handled later has waited for another event. */
constexpr int handledWithinMs = 2000;

class QueuedInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TAVRIX_PREPARE_WINDOW_TEST();
        ASSERT_TRUE (input.isAvailable()) << "the display has no XTest extension";

        ASSERT_TRUE (window.show (probe, { 100, 100, 200, 150 }));
        probe.grabKeyboardFocus();
        ASSERT_TRUE (MessageLoopWaits::runUntil ([this]
                                                 { return probe.isShowing() && probe.hasKeyboardFocus (false); }));

        // The pointer comes to rest on the probe; what that sets off is handled before the input.
        input.movePointer (200, 175);
        ASSERT_TRUE (MessageLoopWaits::runUntil ([this]
                                                 { return probe.enters > 0; }));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        ASSERT_TRUE (MessageLoopWaits::deliverPosted());
    }

    /** A round trip on JUCE's connection, as its pointer query makes: afterwards the input that
        the server sent before the reply sits in Xlib's queue and nothing more is on the way. */
    void readIntoXlibQueue()
    {
        juce::ignoreUnused (juce::Desktop::getMousePosition());
        ASSERT_GT (eventsInJuceQueue(), 0) << "the input did not reach Xlib's queue: the condition was not made";
    }

    XTestInput input;
    InputProbe probe;
    DesktopTestWindow window;
};

TEST_F (QueuedInputTest, AClickReadDuringARoundTripIsHandledWithoutAnotherEvent)
{
    for (int round = 1; round <= 3; ++round)
    {
        input.click (1);
        readIntoXlibQueue();

        EXPECT_TRUE (MessageLoopWaits::runUntil ([&]
                                                 { return probe.presses == round && probe.releases == round; },
                                                 handledWithinMs))
            << "click " << round << ": " << probe.presses << " presses and " << probe.releases << " releases handled";
    }
}

TEST_F (QueuedInputTest, AKeyReadDuringARoundTripIsHandledWithoutAnotherEvent)
{
    for (int round = 1; round <= 3; ++round)
    {
        input.tapKey ("a");
        readIntoXlibQueue();

        EXPECT_TRUE (MessageLoopWaits::runUntil ([&]
                                                 { return probe.keys == round; },
                                                 handledWithinMs))
            << "key " << round << ": " << probe.keys << " key presses handled";
    }
}
TEST_F (QueuedInputTest, AClickThatAMessageReadIntoXlibsQueueIsHandledInAHostsRunLoop)
{
    for (int round = 1; round <= 3; ++round)
    {
        // As a timer or a repaint of the editor inside a host does: a message whose callback makes
        // a round trip just after the input arrived; the host calls back for readable descriptors only.
        juce::MessageManager::callAsync ([this]
                                         {
                                             input.click (1);
                                             readIntoXlibQueue();
                                         });

        const auto end = juce::Time::getMillisecondCounterHiRes() + handledWithinMs;

        while (probe.releases < round && juce::Time::getMillisecondCounterHiRes() < end)
            hostRunLoopTurn (10);

        EXPECT_EQ (probe.releases, round) << "click " << round << ": " << probe.presses << " presses and " << probe.releases << " releases handled";
    }
}
} // namespace
