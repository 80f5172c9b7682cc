/*
 * Turns a world point into view pixels by dividing by depth and mapping −1..1 across the width and
 * 1..−1 down the height; (1, 0, 2) in 200×100 gives (150, 50).
 */
#include "periphery/animated/GranularProjection.h"

#include <cmath>

juce::Point<float> projectGranularPoint (float x, float y, float z, float width, float height) noexcept
{
    if (z == 0.0f)
        return { -1.0f, -1.0f };

    const auto screenX = (x / z + 1.0f) * 0.5f * width;
    const auto screenY = (1.0f - (y / z + 1.0f) * 0.5f) * height;

    if (std::isnan (screenX) || std::isnan (screenY))
        return { -1.0f, -1.0f };

    return { screenX, screenY };
}
