#pragma once

#include "BiquadFilter.h"
#include "DelayLine.h"

/**
    A delay line whose fed-back signal passes a resonant low-pass, blended with
    the unfiltered signal by a mix. The reverb network runs its four lines'
    filters together (startLoopFilters), with the cutoff and mix passed in.

    prepare allocates; the filtering and reset allocate nothing.
*/
class DelayLineDamped : public DelayLine
{
public:
    explicit DelayLineDamped (float maxDelayMs);
    ~DelayLineDamped() override;

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;

    /** The loop filters (channel 0) of four lines over their own buffers at one
        frequency (Hz) per sample for all four, in two steps around the filters'
        run, so that a caller can run other recursions beside them:
        startLoopFilters copies each buffer into its line's `filterWork` and
        designs the line's filter for the block (numSamples at most the filters'
        blockStep, 4096 after prepare); the step it gives filters `filterWork`
        when run (BiquadFilter::run or runTogether); finishLoopFilters then blends
        the filtered signal into the buffers by a mix (percent) per sample.
        Allocates nothing. */
    static BiquadFilter::FourLaneStep startLoopFilters (DelayLineDamped* const (&lines)[4],
                                                        const float* const (&buffers)[4],
                                                        std::uint64_t numSamples,
                                                        const float* frequencyHz);
    static void finishLoopFilters (DelayLineDamped* const (&lines)[4], float* const (&buffers)[4], std::uint64_t numSamples, const float* mixPercent);

    /** Resonance in dB: -3 dB gives Q of about 0.708. */
    SampleBuffer loopFilterGain;
    BiquadFilter loopFilter { biquadLowPass };
    SampleBuffer filterWork;
};
