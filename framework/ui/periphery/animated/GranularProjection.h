#pragma once

#include <juce_graphics/juce_graphics.h>

/** The perspective of the granular views: world (x, y) at depth z maps to
    ((x / z + 1) × 0.5 × width, (1 − (y / z + 1) × 0.5) × height). Depth 0, or
    a result that is not a number, maps to (−1, −1), just outside the view.
    Pure and allocation-free. */
juce::Point<float> projectGranularPoint (float x, float y, float z, float width, float height) noexcept;
