#pragma once

#include <array>
#include <cmath>
#include <cstddef>

/** The reverb's geometry and the gains of its loop: one definition for the
    kernel and the network that run them and for ReverbTail, which bounds the
    tail told to hosts from them. Plain constants and arithmetic: any thread. */
namespace TavrixDSP
{
/** Nominal lengths of the four feedback lines of the network, in ms. */
constexpr std::array<float, 4> feedbackLineDelaysMs { 58.6435f, 69.4325f, 74.5234f, 86.1244f };
/** Nominal lengths of the four early-reflection lines, in ms. */
constexpr std::array<float, 4> earlyReflectionDelaysMs { 19.392f, 16.364f, 7.645f, 4.2546f };

/** The longest feedback line: its length sets the loop's feedback gain. */
constexpr std::size_t longestFeedbackLine = 3;
static_assert (feedbackLineDelaysMs[longestFeedbackLine] >= feedbackLineDelaysMs[0]
                   && feedbackLineDelaysMs[longestFeedbackLine] >= feedbackLineDelaysMs[1]
                   && feedbackLineDelaysMs[longestFeedbackLine] >= feedbackLineDelaysMs[2],
               "the line that sets the feedback gain is the longest");

/** Every line's length is its nominal length times (room size + roomSizeOffset) / roomSizeDivisor. */
constexpr float roomSizeOffset = 3.0f;
constexpr float roomSizeDivisor = 41.66f;

/** The most the size modulation moves a feedback line and an early line, in ms. */
constexpr float lineModulationMs = 1.25f;
constexpr float earlyModulationMs = 1.2f;

/** The gain from the feedback lines to the network's output (about -11.7 dB). */
constexpr float networkOutputGain = 0.259f;

/** The feedback gain that makes the loop lossless: the ±1 sum-and-difference matrix of four
    lines has a gain of 2, and is orthogonal once scaled by this. The gain while frozen, and the
    most the loop is ever given. */
constexpr float losslessFeedbackGain = 0.5f;

/** The feedback gain for a 60 dB decay per reverb time over one pass of a line this long. */
inline float feedbackGainFor (float lineSeconds, float reverbTimeSeconds)
{
    return losslessFeedbackGain * std::pow (0.001f, lineSeconds / reverbTimeSeconds);
}

/** The frequency shifter's saturation drive at a shifter mix (0 to 1 for 0 to 100 %). */
constexpr double shifterDrive (double mixFraction) { return mixFraction * 0.31 + 0.5; }

/** The gain after the shifter's saturation (tanh), which gives back what its drive took and more. */
constexpr float saturationOutputGain = 2.0f;
} // namespace TavrixDSP
