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
