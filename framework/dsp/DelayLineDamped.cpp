/*
 * Adds a low-pass loop filter to DelayLine and lets four lines run their filters as one four-lane
 * step. startLoopFilters copies each line's signal into filterWork and sets up the step with the
 * shared cutoff and each line's resonance buffer. The caller runs the step. finishLoopFilters then
 * crossfades each buffer towards its filtered copy.
 */
#include "DelayLineDamped.h"

#include "IppStandIn.h"

#include <cstring>
#include <initializer_list>

DelayLineDamped::DelayLineDamped (float maxMs)
    : DelayLine (maxMs),
      loopFilterGain (createSampleBuffer (-3.0f)),
      filterWork (createSampleBuffer())
{
}

DelayLineDamped::~DelayLineDamped()
{
    for (auto* b : { &loopFilterGain, &filterWork })
        freeSampleBuffer (*b);
}

void DelayLineDamped::prepare (int newNumChannels, double newSampleRate)
{
    DelayLine::prepare (newNumChannels, newSampleRate);
    loopFilter.prepare (newNumChannels, newSampleRate);

    // The work buffer starts at zeros after every prepare.
    ippsZero_32f (filterWork.data, (int) filterWork.size);

    // One coefficient update per block is enough for the damping.
    loopFilter.blockStep = 4096;
}

void DelayLineDamped::reset()
{
    DelayLine::reset();
    loopFilter.reset();
}

BiquadFilter::FourLaneStep DelayLineDamped::startLoopFilters (DelayLineDamped* const (&lines)[4],
                                                               const float* const (&buffers)[4],
                                                               std::uint64_t numSamples,
                                                               const float* frequencyHz)
{
    BiquadFilter* filters[4];
    float* work[4];
    BiquadFilterParameters params[4];
    const BiquadFilterParameters* paramPointers[4];

    for (int k = 0; k < 4; ++k)
    {
        auto& line = *lines[k];
        // numSamples must fit filterWork. Filtering a copy leaves the caller's buffer unfiltered
        // for the later mix.
        std::memcpy (line.filterWork.data, buffers[k], numSamples * sizeof (float));
        filters[k] = &line.loopFilter;
        work[k] = line.filterWork.data;
        params[k].frequencyBuffer = const_cast<float*> (frequencyHz); // only read
        params[k].useFrequencyBuffer = true;
        params[k].gainBuffer = line.loopFilterGain.data;
        params[k].useGainBuffer = true;
        paramPointers[k] = &params[k];
    }

    return BiquadFilter::fourStep (filters, work, numSamples, paramPointers);
}

void DelayLineDamped::finishLoopFilters (DelayLineDamped* const (&lines)[4], float* const (&buffers)[4], std::uint64_t numSamples, const float* mixPercent)
{
    const auto n = (int) numSamples;

    // A linear crossfade per sample: mix 0 keeps the buffer and 100 gives the filtered signal. For
    // example, mix 25 with buffer 1.0 and filtered 0.2 gives 0.8.
    for (int k = 0; k < 4; ++k)
    {
        float* __restrict buffer = buffers[k];
        const float* __restrict filtered = lines[k]->filterWork.data;
        // The mix as a fraction, the same product a pass of its own would store.
        for (int i = 0; i < n; ++i)
            buffer[i] += (filtered[i] - buffer[i]) * (mixPercent[i] * 0.01f);
    }
}
