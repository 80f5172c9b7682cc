#pragma once

#include "ProcessBlock.h"
#include "SampleBuffer.h"

#include <limits>

/** A gain in decibels, either one value per call or one per sample. */
struct GainParameters
{
    float gainDb = 0.0f;
    float* gainDbBuffer = nullptr;
    bool useBuffer = false;
};

/**
    Scales a block by a decibel gain. The constructor allocates its work buffer;
    process allocates nothing and is safe on the audio thread.
*/
class Gain : public MonoProcessBlock<GainParameters>
{
public:
    Gain();
    ~Gain() override;

    void process (float* buffer, std::uint64_t numSamples, const GainParameters* params) override;

    SampleBuffer work;
    /** The last steady gain in dB and its factor (NaN: none yet). */
    float steadyDb = std::numeric_limits<float>::quiet_NaN(), steadyFactor = 1.0f;

private:
    void applyGainBuffer (float* buffer, const float* gainDb, int n);
};
