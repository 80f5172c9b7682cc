#pragma once

#include <juce_graphics/juce_graphics.h>

/** The axis and filter of a filter view's response curve. */
struct FilterResponseSettings
{
    int filterType = 0;
    int order = 1;
    float minFrequency = 12.0f;
    int octaves = 11;
    float gainRange = 24.0f;
};

/** Highest frequency a filter view draws and labels: 22050 × 200 / 201. */
constexpr float maxDrawnFrequency = 21940.299f;

/**
    The magnitude response of the biquad (44100 Hz) for (frequency, gain) as
    a closed path over a width × height area: one point per pixel column on a
    logarithmic frequency axis, ±gainRange dB from bottom to top. The
    frequency is limited to minFrequency..maxDrawnFrequency and the gain to
    ±24 dB. Allocates the path: message thread, never the audio thread.
*/
juce::Path makeFilterResponsePath (const FilterResponseSettings& settings, float frequency, float gain, int width, int height);
