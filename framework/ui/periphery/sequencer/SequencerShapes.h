#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

/** The raised-cosine ease from 0 at t = 0 to 1 at t = 1 that S-curve steps and their glyph follow. */
inline float raisedCosine (float t) noexcept
{
    return std::sin (t * juce::MathConstants<float>::pi - juce::MathConstants<float>::halfPi) * 0.5f + 0.5f;
}

/** One frame of a step's flash: alpha = clamp ((length − count) × 0.8 / length, 0, 0.8),
    counting up until the length is passed, then the flash stops and the
    alpha is 0. A flash without length ends at once. Message thread. */
inline void advanceFlash (bool& flashing, int& flashCount, float& flashAlpha, float flashLength) noexcept
{
    const auto remaining = flashLength - (float) flashCount;
    flashAlpha = flashLength > 0.0f ? juce::jlimit (0.0f, 0.8f, remaining * 0.8f / flashLength) : 0.0f;

    if (remaining < 0.0f || flashLength <= 0.0f)
    {
        flashAlpha = 0.0f;
        flashing = false;
        flashCount = 0;
    }
    else
    {
        ++flashCount;
    }
}
