#pragma once

#include "EditorTestFixture.h"

#include "DesktopTestWindow.h"
#include "MessageLoopWaits.h"
#include "ReverbEditor.h"
#include "SyntheticMouseEvents.h"

/** The whole editor in a window, clicked and typed at through its peer as a user would. */
struct EditorWindowFixture : public EditorFixture
{
    void SetUp() override
    {
        TAVRIX_PREPARE_WINDOW_TEST();

        editor = std::make_unique<ReverbEditor> (*processor);
        ASSERT_TRUE (window.show (*editor, editor->getBounds().withPosition (50, 50)));
    }

    void TearDown() override
    {
        window.close();
        editor.reset();
    }

    /** What a click or key set off has happened: the messages it posted have been delivered. */
    static void settle() { ASSERT_TRUE (MessageLoopWaits::deliverPosted()) << "the message loop did not come through"; }

    /** The centre of a component in the editor's coordinates. */
    juce::Point<float> centreOf (juce::Component& target) const
    {
        return editor->getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    }

    /** What a press at the component's centre reaches: the component found there by hit testing. */
    juce::Component* componentAtCentreOf (juce::Component& target) const
    {
        return editor->getComponentAt (centreOf (target).roundToInt());
    }

    /** A press and release at a point of the editor, with the left or the right button. */
    void clickAt (juce::Point<float> position, bool rightButton = false)
    {
        clickThroughPeer (*editor->getPeer(), position, eventTime, rightButton);
        settle();
    }

    void click (juce::Component& target, bool rightButton = false) { clickAt (centreOf (target), rightButton); }

    void press (const juce::KeyPress& key)
    {
        editor->getPeer()->handleKeyPress (key);
        settle();
    }

    void pressReturn() { press (juce::KeyPress (juce::KeyPress::returnKey)); }
    void pressEscape() { press (juce::KeyPress (juce::KeyPress::escapeKey)); }

    void type (const juce::String& text)
    {
        for (auto character : text)
            press (juce::KeyPress ((int) character, juce::ModifierKeys(), character));
    }

    /** The component in the editor that holds the keyboard focus, or null. */
    juce::Component* focusInEditor() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && editor->isParentOf (focused) ? focused : nullptr;
    }

    std::unique_ptr<ReverbEditor> editor;
    DesktopTestWindow window;
    juce::int64 eventTime = 0;
};
