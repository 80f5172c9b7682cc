#pragma once

#include "BiquadFilter.h"
#include "DelayLine.h"

/**
    A delay line whose fed-back signal passes a resonant low-pass, blended with
    the unfiltered signal by `loopFilterMix` (0..1 per sample). The owner
    writes `loopFilterFrequency` (Hz) and `loopFilterMix` per block before the
    loop runs. prepare allocates; filterLoop and reset allocate nothing.
*/
class DelayLineDamped : public DelayLine
{
public:
    explicit DelayLineDamped (float maxDelayMs);
    ~DelayLineDamped() override;

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;
    void filterLoop (float* buffer, std::uint64_t numSamples, std::uint64_t channel) override;
    /** filterLoop (channel 0) of four lines over their own buffers at one
        frequency (Hz) and mix (percent) per sample for all four, read where they
        stand: the same samples with the four loop filters run together. A
        companion runs in their loop (see BiquadFilter::processFour). Allocates nothing. */
    static void filterLoops (DelayLineDamped* const (&lines)[4],
                             float* const (&buffers)[4],
                             std::uint64_t numSamples,
                             const float* frequencyHz,
                             const float* mixPercent,
                             BiquadFilter::StereoStep* companion = nullptr);

    /** Resonance in dB: -3 dB gives Q of about 0.708. */
    SampleBuffer loopFilterGain;
    BiquadFilter loopFilter { biquadLowPass };
    SampleBuffer filterWork;
    SampleBuffer loopFilterFrequency;
    SampleBuffer loopFilterMix;
};
