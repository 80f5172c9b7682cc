#pragma once

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

/** The background grid of the shaper windows: vertical lines at xs and
    horizontal lines at ys, each across a w × h area. Allocates (a path). */
juce::Path makeGridLines (std::initializer_list<float> xs, std::initializer_list<float> ys, float w, float h);

/** Strokes a grid in 0xff808080 with the half stroke width. */
void strokeGridLines (juce::Graphics& g, const juce::Path& grid);
