#pragma once

#include "ProcessBlock.h"
#include "SampleBuffer.h"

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

    SampleBuffer mix, dryGain, wetGain;
    SampleBuffer exponent;
    bool curved = true;
    bool powered = true;

private:
    void processChunk (const float* dry, const float* wet, float* out, int n, const float* mixPercent);
    /** The dry and wet gains of the first n samples of mixPercent. */
    void computeGains (const float* mixPercent, int n);
    static bool holdsStill (const float* x, int n);

    /** The settings the steady gains were last worked out for (both channels of a
        block share them), for the linear and the curved mix. */
    struct SteadyGains
    {
        float mixPercent = -1.0f, exponent = 0.0f, dry = 0.0f, wet = 0.0f;
        bool curved = false, powered = false, valid = false;
    } steadyBySlope[2];
};
} // namespace TavrixDSP
