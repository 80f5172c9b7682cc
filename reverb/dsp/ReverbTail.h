#pragma once

#include "TavrixReverbParameterList.h"

#include <cmath>

/** How long the reverb keeps sounding after its input stops, from the settings alone.

    The bound follows the signal through the kernel: pre-delay, the input filter's ringing, the
    early-reflection stages, then the feedback network. The network loses 60 dB per reverb time over
    one pass of its longest line (its feedback gain is set that way); the damping filters never
    amplify; the frequency shifter's section can (its shifted copy, saturation drive and blends
    give up to about 2.4 times for small signals), so its largest small-signal gain is counted
    against the loss. A loop that cannot lose level (frozen, or the shifter outweighing the loss)
    never falls silent. The answer is a bound: measured impulse responses end 1.1 to 2 times
    sooner without the shifter; with it, far sooner near the setting where it would hold the loop.
    Pure arithmetic: any thread, no allocation. */
namespace ReverbTail
{
/** How far below the output's peak the tail counts as ended. */
constexpr double silenceDecibels = 96.0;

/** Longer tails are answered as infinite. */
constexpr double maximumFiniteSeconds = 3600.0;

struct Settings
{
    double preDelayMs = 0.0;
    double reverbTimeSeconds = 1.0;
    double roomSize = 50.0;
    bool highPassInput = false;
    double inputFilterHz = 1000.0;
    double inputFilterGainDb = 0.0;
    double shifterMixPercent = 0.0;
    bool frozen = false;
};

/** The settings for the reverb's parameters: valueOf (index) gives the plain value of the
    TavrixReverbParameterList entry at index. */
template <typename ValueOf>
Settings settingsFor (ValueOf&& valueOf)
{
    using Index = TavrixReverbParameterList::Index;
    const auto value = [&] (int index)
    { return (double) valueOf (index); };

    Settings settings;
    settings.preDelayMs = value (Index::preDelay);
    settings.reverbTimeSeconds = value (Index::reverbTime);
    settings.roomSize = value (Index::roomSize);
    settings.highPassInput = std::lround (value (Index::inputFilterType)) == 1;
    settings.inputFilterHz = value (Index::inputFilterFrequency);
    settings.inputFilterGainDb = value (Index::inputFilterGain);
    settings.shifterMixPercent = value (Index::freqShifterDryWet);
    settings.frozen = value (Index::freeze) != 0.0;
    return settings;
}

/** Seconds from the last input sample until the output stays silenceDecibels below its peak;
    infinity when the loop can hold its level (or would take longer than maximumFiniteSeconds). */
double seconds (const Settings& settings);
} // namespace ReverbTail
