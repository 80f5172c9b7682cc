#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse event on the main mouse source, as a press at `position` in `component`
    (its own coordinates) with the left or right button and the given click count.
    For calling a component's mouse handlers directly in headless tests. */
inline juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position, bool rightButton = false, int clicks = 1)
{
    const auto mods = rightButton ? juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)
                                  : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             position,
                             mods,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &component,
                             &component,
                             now,
                             position,
                             now,
                             clicks,
                             false);
}

/** One mouse event through a window's peer, as the window system delivers it, so that hit
    testing, focus and mouse listeners take a user's route; `buttons` empty means all released.
    Each call moves eventTime on by 50 ms, so that JUCE sees no double clicks. Message thread. */
inline void sendThroughPeer (juce::ComponentPeer& peer, juce::Point<float> position, juce::ModifierKeys buttons, juce::int64& eventTime)
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                           position,
                           buttons,
                           juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation,
                           juce::Time::currentTimeMillis() + (eventTime += 50));
}

/** A move to `position` (in the window's coordinates), a press there and a release. */
inline void clickThroughPeer (juce::ComponentPeer& peer, juce::Point<float> position, juce::int64& eventTime, bool rightButton = false)
{
    const juce::ModifierKeys pressed (rightButton ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);

    for (auto buttons : { juce::ModifierKeys(), pressed, juce::ModifierKeys() })
        sendThroughPeer (peer, position, buttons, eventTime);
}
