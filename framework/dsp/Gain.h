#pragma once

#include "LastValueCache.h"
#include "ProcessBlock.h"
#include "SampleBuffer.h"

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

private:
    void applyGainBuffer (float* buffer, const float* gainDb, int n);
    /** work = the factors of the first n gains (dB). */
    void convertToFactors (const float* gainDb, int n);

    /** The factor of the last steady gain (dB). */
    LastValueCache<float, float> steadyFactor;
};
