#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The decibel scale shared by the compressor displays: levels from -60 dB
    (bottom, left) to 0 dB (top, right). Pure functions; any thread. */
namespace CompressorScale
{
constexpr float rangeDecibels = 60.0f;

/** (60 + dB) / 60, clamped to 0..1. */
inline float normaliseLevel (float decibels) { return juce::jlimit (0.0f, 1.0f, (rangeDecibels + decibels) / rangeDecibels); }

/** The y of a level in a display of this height (0 dB at the top). */
inline float levelToY (float decibels, float height) { return (1.0f - normaliseLevel (decibels)) * height; }

/** The level under a y position: 60 × (1 − y / height) − 60, clamped to -60..0. */
inline float levelAtY (float y, float height) { return juce::jlimit (-rangeDecibels, 0.0f, rangeDecibels * (1.0f - y / height) - rangeDecibels); }

/** The dashed 0 dB-gain diagonal from the bottom-left to the top-right corner. Message thread (paint). */
void drawDashedDiagonal (juce::Graphics& g, float width, float height, juce::Colour colour);

/** Closes the transfer curve along the bottom, outlines the bounds, and
    inside the curve area fills the left `fillFraction` of the width (nothing
    when it is 0) before outlining again. Message thread (paint). */
void paintCurveArea (juce::Graphics& g, juce::Path curve, juce::Rectangle<float> bounds, juce::Colour outline, juce::Colour fill, float fillFraction);
} // namespace CompressorScale
