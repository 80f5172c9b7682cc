#pragma once

#include <juce_graphics/juce_graphics.h>

/** Bounds from float layout values, each truncated towards zero as the panels' layouts require
    (juce::Rectangle::toNearestInt would round instead). */
inline juce::Rectangle<int> truncatedBounds (float x, float y, float width, float height) noexcept
{
    return { (int) x, (int) y, (int) width, (int) height };
}
