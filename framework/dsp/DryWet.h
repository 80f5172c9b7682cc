#pragma once

#include "LastValueCache.h"
#include "ProcessBlock.h"
#include "SampleBuffer.h"

#include <algorithm>

namespace TavrixDSP
{
/**
    Crossfades a dry and a wet signal by a per-sample mix in percent, linearly
    or with an equal-loudness-style curve (both gains reach 1 at 50 %, raised to
    `exponent` when `powered`). The constructor allocates; process allocates
    nothing and is audio-thread safe.
*/
class DryWet : public ProcessBlock
{
public:
    DryWet();
    ~DryWet() override;

    /** out = dry × dryGain + wet × wetGain; out may be dry or wet. */
    void process (const float* dry, const float* wet, float* out, int n, const float* mixPercent);

    struct Gains
    {
        float dry = 0.0f, wet = 0.0f;
    };

    /** The curved law before any power, at a mix fraction in [0, 1]: each gain moves linearly
        to 1 at one half and stays there. Pure arithmetic: any thread. */
    static Gains curvedGains (float mixFraction)
    {
        return { std::max (std::min (2.0f - 2.0f * mixFraction, 1.0f), 0.0f),
                 std::max (std::min (2.0f * mixFraction, 1.0f), 0.0f) };
    }

    SampleBuffer mix, dryGain, wetGain;
    SampleBuffer exponent;
    bool curved = true;
    bool powered = true;

private:
    void processChunk (const float* dry, const float* wet, float* out, int n, const float* mixPercent);
    /** The dry and wet gains of the first n samples of mixPercent. */
    void computeGains (const float* mixPercent, int n);
    static bool holdsStill (const float* x, int n);

    /** The settings a steady mix's gains depend on. */
    struct SteadySettings
    {
        float mixPercent = 0.0f, exponent = 0.0f;
        bool curved = false, powered = false;

        bool operator== (const SteadySettings& other) const
        {
            return mixPercent == other.mixPercent && exponent == other.exponent && curved == other.curved && powered == other.powered;
        }
    };

    /** The gains of the last steady mix (both channels of a block share them). */
    LastValueCache<SteadySettings, Gains> steadyGains;
};
} // namespace TavrixDSP
