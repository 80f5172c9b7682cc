#include "ReverbTail.h"

#include "DryWet.h"
#include "ReverbGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ReverbTail
{
using namespace TavrixDSP;

namespace
{
    // The kernel's line lengths: size times each line's nominal delay, moved by up to the
    // modulation's depth.
    constexpr double lineModulationSeconds = lineModulationMs * 0.001;
    constexpr double earlyModulationSeconds = earlyModulationMs * 0.001;

    /** The network's lines reach the output scaled by its output gain, so what they hold may lie
        that much above the output's peak and has that much further to fall. */
    const double networkHeadroomDecibels = -20.0 * std::log10 ((double) networkOutputGain);

    /** ln (10^(dB / 20)): time constants until a level is that many decibels down. */
    double timeConstantsFor (double decibels) { return decibels / 20.0 * std::log (10.0); }
    const double silenceTimeConstants = timeConstantsFor (silenceDecibels);

    /** Seconds the input filter rings until silenceDecibels down: its slowest pole's decay. */
    double inputFilterSeconds (const Settings& s)
    {
        // The high-pass takes its resonance from the gain; the shelf's poles are Butterworth ones
        // at or above its frequency.
        const auto q = s.highPassInput ? std::pow (10.0, s.inputFilterGainDb / 20.0) : std::sqrt (0.5);
        const auto omega = 2.0 * 3.141592653589793 * std::max (1.0, s.inputFilterHz);
        const auto halfBandwidth = 1.0 / (2.0 * q);
        const auto decayRate = q >= 0.5 ? omega * halfBandwidth
                                        : omega * (halfBandwidth - std::sqrt (halfBandwidth * halfBandwidth - 1.0));
        return silenceTimeConstants / decayRate;
    }

    /** How much louder than its input the shifted copy may come out: it is two all-pass chains'
        outputs turned by a cosine and a sine, so at most the square root of 2 times as loud
        (where the chains are not quite 90 degrees apart, mostly at low frequencies). */
    const double shiftedCopyGain = std::sqrt (2.0);

    /** The shifter section's largest small-signal gain at a mix: its curved blend of the line's
        signal and its shifted copy, the saturation's drive and output gain (tanh has a slope of
        1 at 0), then the linear blend. The curved blend's power is left out: it only lowers
        gains of at most 1, so the answer stays a bound whatever the power. */
    double shifterGain (double mixPercent)
    {
        const auto m = std::clamp (mixPercent / 100.0, 0.0, 1.0);

        if (m <= 0.0)
            return 1.0;

        const auto curved = DryWet::curvedGains ((float) m);
        const auto saturationGain = shifterDrive (m) * (double) saturationOutputGain;
        return (1.0 - m) + m * saturationGain * ((double) curved.dry + (double) curved.wet * shiftedCopyGain);
    }
} // namespace

double seconds (const Settings& s)
{
    constexpr auto infinite = std::numeric_limits<double>::infinity();

    if (s.frozen || ! (s.reverbTimeSeconds > 0.0))
        return infinite;

    const auto size = (s.roomSize + (double) roomSizeOffset) / (double) roomSizeDivisor;
    const auto gainLineSeconds = size * (double) feedbackLineDelaysMs[longestFeedbackLine] * 0.001;
    const auto longestLineSeconds = gainLineSeconds + lineModulationSeconds;

    // The gain over one pass: the network's feedback gain (60 dB per reverb time along the line
    // that sets it) through the matrix, whose gain the lossless feedback gain undoes.
    const auto feedbackGain = (double) feedbackGainFor ((float) gainLineSeconds, (float) s.reverbTimeSeconds);
    const auto passGain = feedbackGain / (double) losslessFeedbackGain * shifterGain (s.shifterMixPercent);

    if (! (passGain < 1.0))
        return infinite;

    const auto lossPerSecond = -std::log (passGain) / longestLineSeconds;

    double earlySeconds = 0.0;
    for (const auto ms : earlyReflectionDelaysMs)
        earlySeconds += size * (double) ms * 0.001 + earlyModulationSeconds;

    const auto total = s.preDelayMs * 0.001 + inputFilterSeconds (s) + earlySeconds + longestLineSeconds
                       + timeConstantsFor (silenceDecibels + networkHeadroomDecibels) / lossPerSecond;

    // Hosts count the tail in samples of an int; an hour is as good as never.
    return total < maximumFiniteSeconds ? total : infinite;
}
} // namespace ReverbTail
