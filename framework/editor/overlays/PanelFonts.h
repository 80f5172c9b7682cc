#pragma once

#include "metrics/AppTypeface.h"

#include <juce_graphics/juce_graphics.h>

/** A copy of the app typeface (Oswald Light) at a height clamped to 0.1..10000. Message thread only. */
inline juce::Font panelFont (float height)
{
    auto font = getAppTypeface();
    font.setHeight (juce::jlimit (0.1f, 10000.0f, height));
    return font;
}

/** The same from the bold face, for the about box's product name. */
inline juce::Font panelBoldFont (float height)
{
    auto font = getAppBoldTypeface();
    font.setHeight (juce::jlimit (0.1f, 10000.0f, height));
    return font;
}
