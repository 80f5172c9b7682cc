#pragma once

#include "LastValueCache.h"
#include "PeakMeter.h"
#include "ProcessBlock.h"

#include <memory>

/**
    Lowers a wet signal while a detector signal is above a threshold, with
    attack and release times, and meters the applied gain. After prepare the
    gain starts at 0, so the wet signal fades in over the release time.

    prepare allocates; duck and reset allocate nothing and are audio-thread safe.
    The meter's level is a plain float that a display may poll.
*/
class Ducker : public ProcessBlock
{
public:
    Ducker();
    ~Ducker() override;

    enum DetectorMode
    {
        rms = 0,
        peak = 1
    };

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;

    void duck (int channel, const float* detector, float* wet, int n, float thresholdDb, float attackMs, float releaseMs, float ratio);
    /** duck for channels 0 and 1 with the same settings, their detector sums side by side (same results). */
    void duckStereo (const float* const (&detectors)[2], float* const (&wets)[2], int n, float thresholdDb, float attackMs, float releaseMs, float ratio);

    int mode = rms;
    std::unique_ptr<PeakMeter> meter;
    /** Gain per channel at the end of the last block. */
    float* currentGain = nullptr;
    /** Per-sample gain of the current block. */
    float* gainBuffer = nullptr;

private:
    /** Moves the channel's gain towards the target for the detector level, ducks wet by it and meters it. */
    void applyLevel (int channel, float level, float* wet, int n, float thresholdDb, float attackMs, float releaseMs, float ratio);

    /** The threshold as a level, for the threshold (dB) it was last worked out from. */
    LastValueCache<float, float> thresholdLevel;
};
