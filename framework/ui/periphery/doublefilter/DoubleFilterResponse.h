#pragma once

#include "BiquadDesign.h"

#include <juce_graphics/juce_graphics.h>

/** Lowest and highest frequency of a filter pair's axis, and its level span (±). */
constexpr float doubleFilterMinimumFrequency = 12.0f;
constexpr float doubleFilterMaximumFrequency = 21940.299f;
constexpr float doubleFilterLevelRange = 24.0f;
constexpr int doubleFilterOctaves = 11;

/** One filter of a pair as drawn: its values (already limited to the axis) and whether it is on. */
struct DrawnFilter
{
    float frequency = doubleFilterMinimumFrequency;
    float level = 0.0f;
    float third = 0.0f;
    int type = 0;
    bool on = false;
};

/** |H| of the biquad at the normalised frequency omega (1 = Nyquist). Pure, double precision. */
double biquadMagnitude (const BiquadCoefficients& coefficients, double omega);

/** The frequency limited to the axis (a NaN gives the lowest). */
float limitToAxisFrequency (float frequency) noexcept;
/** The level limited to ±24 dB (a NaN gives 0). */
float limitToAxisLevel (float level) noexcept;

/** x of a frequency on the axis: log2 (f / 12) × width / 11, the frequency limited to the axis first. */
float frequencyToAxisX (float frequency, float width) noexcept;
/** y of a level: height − height / 48 × (24 + level), the level limited to ±24 dB first. */
float levelToAxisY (float level, float height) noexcept;

/**
    The combined magnitude of the switched-on filters (44100 Hz; 1 when none
    is on) as a closed path under the curve: one point per pixel column,
    ±24 dB from bottom to top. Allocates: message thread only.
*/
juce::Path makeDoubleFilterResponsePath (const DrawnFilter& a, const DrawnFilter& b, int width, int height);
