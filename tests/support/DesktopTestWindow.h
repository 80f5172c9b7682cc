#pragma once

#include "ForgivingXErrorHandler.h"
#include "MessageLoopWaits.h"
#include "WindowTestDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

/** The first statement of a window test's SetUp: the test is skipped without a display (fails
    under CI), and harmless X errors no longer end the process. */
#define TAVRIX_PREPARE_WINDOW_TEST()     \
    do                                   \
    {                                    \
        TAVRIX_REQUIRE_DISPLAY();        \
        installForgivingXErrorHandler(); \
    } while (false)

/** Shows a component as a window of its own on the display, where input reaches it as a user's
    does (through the window's peer), and takes it off the desktop again when another is shown or
    this goes. Declared after what it shows, it goes first; a component that goes before it is
    simply forgotten. Message thread. */
class DesktopTestWindow
{
public:
    DesktopTestWindow() = default;
    ~DesktopTestWindow() { close(); }

    /** Puts the component on the desktop at these screen bounds, visible, then delivers the
        messages that showing it posted. Use with ASSERT_TRUE. */
    testing::AssertionResult show (juce::Component& component, juce::Rectangle<int> bounds)
    {
        close();
        component.setBounds (bounds);
        component.addToDesktop (0);
        component.setVisible (true);
        shown = &component;

        if (component.getPeer() == nullptr)
            return testing::AssertionFailure() << "no window was made for the component";

        if (! MessageLoopWaits::deliverPosted())
            return testing::AssertionFailure() << "the messages posted by showing the window were not delivered";

        return testing::AssertionSuccess();
    }

    /** Takes the shown component off the desktop, if it is still there. */
    void close()
    {
        if (shown != nullptr && shown->isOnDesktop())
            shown->removeFromDesktop();

        shown = nullptr;
    }

    /** The shown window's peer; show must have succeeded. */
    juce::ComponentPeer& getPeer() const { return *shown->getPeer(); }

private:
    juce::Component::SafePointer<juce::Component> shown;

    JUCE_DECLARE_NON_COPYABLE (DesktopTestWindow)
};
