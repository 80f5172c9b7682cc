/*
 * A multi-channel biquad that cuts each block into coefficient steps and redesigns only when a
 * step's frequency, gains or type change. Its sections then run one after another, in place, over
 * the buffer. The four-lane paths gather states, buffers and coefficients into a FourLaneStep.
 * They copy each state's delay line out, run four or eight recursions together, and rebuild each
 * state from the new memory. prepare must come first, because it creates the states that every
 * processing path checks for.
 */
#include "BiquadFilter.h"

#include "DspAssert.h"
#include "FourBiquads.h"

#include <algorithm>

BiquadFilter::BiquadFilter (int filterType) : type (filterType) {}

void BiquadFilter::prepare (int newNumChannels, double newSampleRate)
{
    ProcessBlock::prepare (newNumChannels, newSampleRate);

    // A new sample rate changes K for the same frequency, so the next updateCoefficients redesigns
    // even when the parameters are unchanged.
    if ((float) newSampleRate != coefficients.fs)
        dirty = true;

    coefficients.fs = (float) newSampleRate;

    // Every state is created anew, so memory from before prepare is dropped.
    states.clear();
    // A negative product is clamped to zero states.
    const auto count = (size_t) std::max (0, newNumChannels * sectionsPerChannel);
    for (size_t i = 0; i < count; ++i)
        states.push_back (std::make_unique<IPPBiquadState>());
}

void BiquadFilter::reset()
{
    for (auto& state : states)
        state->reset();
}

void BiquadFilter::process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const BiquadFilterParameters* p)
{
    // sectionsRun is capped at sectionsPerChannel so the indexing stays within the states prepare
    // allocated.
    const auto sectionsToRun = std::min (sectionsRun, sectionsPerChannel);
    // Returns without touching buffer when the channel is out of range or not all states exist.
    if (channel >= (std::uint64_t) numChannels || states.size() < (size_t) numChannels * (size_t) sectionsPerChannel)
        return;

    forEachStep (*p, numSamples, [&] (std::uint64_t h, int length)
                 {
                     for (int s = 0; s < sectionsToRun; ++s)
                     {
                         // This is section s of this channel. All sections share the same
                         // coefficients and run in series, in place.
                         auto& state = *states[(size_t) channel + (size_t) s * (size_t) numChannels];
                         runBiquad (buffer + h, coefficients, buffer + h, length, state);
                         state.afterProcess();
                     } });
}

template <typename Run>
void BiquadFilter::forEachStep (const BiquadFilterParameters& p, std::uint64_t numSamples, Run run)
{
    // With per-sample settings the coefficients follow them once per step.
    const bool perSample = p.useFrequencyBuffer && p.useGainBuffer;
    // Example: 100 samples with blockStep 32 give steps at 0, 32, 64 and 96, of lengths 32, 32, 32
    // and 4.
    const auto chunk = perSample ? std::min (blockStep, numSamples) : numSamples;
    // Covers numSamples 0 and blockStep 0; with a zero chunk, the loop below would never advance.
    if (chunk == 0)
        return;

    for (std::uint64_t h = 0; h < numSamples; h += chunk)
    {
        updateCoefficients (p, h);
        run (h, (int) std::min (chunk, numSamples - h));
    }
}

void BiquadFilter::updateCoefficients (const BiquadFilterParameters& p, std::uint64_t h)
{
    // Per-sample values are read at the step's first sample only.
    const float f = p.useFrequencyBuffer ? p.frequencyBuffer[h] : p.frequency;
    const float g = p.useGainBuffer ? p.gainBuffer[h] : p.gain;
    const float g2 = p.useGain2Buffer ? p.gain2Buffer[h] : p.gain2;

    // An unknown type makes designBiquad keep the old coefficients, but the values are still
    // recorded and dirty is cleared. The design is therefore not retried until something changes.
    if (dirty || f != lastFrequency || g != lastGain || g2 != lastGain2 || type != lastType)
    {
        designBiquad (coefficients, f, g, g2, type);
        lastFrequency = f;
        lastGain = g;
        lastGain2 = g2;
        lastType = type;
        dirty = false;
    }
}

void BiquadFilter::processFour (BiquadFilter* const (&filters)[4],
                                float* const (&buffers)[4],
                                std::uint64_t numSamples,
                                const BiquadFilterParameters* const (&params)[4])
{
    // Together only when the four run alike (channel 0, the same chunking and
    // section count); otherwise one after the other as usual.
    const auto& first = *filters[0];
    const auto sectionsToRun = std::min (first.sectionsRun, first.sectionsPerChannel);
    // All four filters must match the first one's chunking mode and blockStep, so a single chunk
    // size fits all of them.
    const bool perSample = params[0]->useFrequencyBuffer && params[0]->useGainBuffer;
    bool alike = true;

    for (int k = 0; k < 4; ++k)
    {
        const auto& f = *filters[k];
        alike = alike && f.numChannels >= 1 && f.states.size() >= (size_t) f.numChannels * (size_t) f.sectionsPerChannel
                && std::min (f.sectionsRun, f.sectionsPerChannel) == sectionsToRun && f.blockStep == first.blockStep
                && (params[k]->useFrequencyBuffer && params[k]->useGainBuffer) == perSample;
    }

    if (! alike)
    {
        // Otherwise this gives four ordinary process calls on channel 0.
        for (int k = 0; k < 4; ++k)
            filters[k]->process (buffers[k], numSamples, 0, params[k]);
        return;
    }

    const auto chunk = perSample ? std::min (first.blockStep, numSamples) : numSamples;

    // chunk > 0 stops the loop at once for an empty block or a zero blockStep.
    for (std::uint64_t h = 0; chunk > 0 && h < numSamples; h += chunk)
    {
        FourLaneStep step;
        step.length = (int) std::min (chunk, numSamples - h);
        for (int k = 0; k < 4; ++k)
        {
            // Each filter redesigns from its own parameters at h.
            filters[k]->updateCoefficients (*params[k], h);
            step.coefficients[k] = filters[k]->coefficients;
            step.buffers[k] = buffers[k] + h;
        }

        for (int s = 0; s < sectionsToRun; ++s)
        {
            for (int k = 0; k < 4; ++k)
                step.states[k] = filters[k]->states[(size_t) s * (size_t) filters[k]->numChannels].get();
            run (step);
        }
    }
}

bool BiquadFilter::takesOneStep (std::uint64_t numSamples, const BiquadFilterParameters& p) const
{
    const bool perSample = p.useFrequencyBuffer && p.useGainBuffer;
    // False for an empty block, for a section count other than one, and for per-sample settings
    // over a block longer than blockStep.
    return numSamples > 0 && (! perSample || blockStep >= numSamples) && std::min (sectionsRun, sectionsPerChannel) == 1;
}

BiquadFilter::FourLaneStep BiquadFilter::fourStep (BiquadFilter* const (&filters)[4],
                                                   float* const (&buffers)[4],
                                                   std::uint64_t numSamples,
                                                   const BiquadFilterParameters* const (&params)[4])
{
    FourLaneStep step;
    step.length = (int) numSamples;

    for (int k = 0; k < 4; ++k)
    {
        auto& f = *filters[k];
        TAVRIX_DSP_ASSERT (f.takesOneStep (numSamples, *params[k]) && ! f.states.empty());
        // Designing at h = 0 covers the whole block, which holds only under takesOneStep.
        f.updateCoefficients (*params[k], 0);
        step.states[k] = f.states[0].get();
        step.buffers[k] = buffers[k];
        step.coefficients[k] = f.coefficients;
    }

    return step;
}

namespace
{
void readMemory (IPPBiquadState* const (&states)[4], float (&memory)[4][2])
{
    // A state whose IPP state is null leaves its memory at the zero the caller set.
    for (int k = 0; k < 4; ++k)
        if (states[k]->state != nullptr)
            ippsIIRGetDlyLine_32f (states[k]->state, memory[k]);
}

/** The section memory goes back where runBiquad keeps it. */
void writeMemory (IPPBiquadState* const (&states)[4], const BiquadCoefficients (&coefficients)[4], const float (&memory)[4][2])
{
    for (int k = 0; k < 4; ++k)
    {
        const auto& c = coefficients[k];
        // IPP biquad taps include a0 explicitly, so 1 sits between b2 and a1. The state is
        // initialised again from the current coefficients, with memory as its delay line.
        const float taps[6] = { c.b0, c.b1, c.b2, 1.0f, c.a1, c.a2 };
        ippsIIRInit_BiQuad_32f (&states[k]->state, taps, 1, memory[k], states[k]->stateMemory);
        states[k]->afterProcess();
    }
}
} // namespace

void BiquadFilter::run (const FourLaneStep& step)
{
    // Zeroed so that lanes without an IPP state start from silence.
    float memory[4][2] = {};
    readMemory (step.states, memory);
    // The buffers are filtered in place.
    runFourBiquads (step.buffers, step.length, step.coefficients, memory);
    writeMemory (step.states, step.coefficients, memory);
}

void BiquadFilter::runTogether (const FourLaneStep& first, const FourLaneStep& second)
{
    // The eight lanes share one loop, so both steps must cover the same number of samples.
    TAVRIX_DSP_ASSERT (first.length == second.length);

    float firstMemory[4][2] = {}, secondMemory[4][2] = {};
    readMemory (first.states, firstMemory);
    readMemory (second.states, secondMemory);
    // Both memory sets are read before either is written back, so a state shared by the two steps
    // would keep only the second step's result.
    runFourBiquadsTwice (first.buffers, first.coefficients, firstMemory, second.buffers, second.coefficients, secondMemory, first.length);
    writeMemory (first.states, first.coefficients, firstMemory);
    writeMemory (second.states, second.coefficients, secondMemory);
}

bool BiquadFilter::takesOneStereoStep (std::uint64_t numSamples, const BiquadFilterParameters* p) const
{
    // Needs both channels' states in addition to the one-step condition.
    return numChannels >= 2 && states.size() >= (size_t) numChannels * (size_t) sectionsPerChannel && takesOneStep (numSamples, *p);
}

BiquadFilter::FourLaneStep BiquadFilter::stereoStep (float* left, float* right, std::uint64_t numSamples, const BiquadFilterParameters* p)
{
    TAVRIX_DSP_ASSERT (takesOneStereoStep (numSamples, p));
    updateCoefficients (*p, 0);

    // Lanes 2 and 3 repeat lanes 0 and 1, as in processStereo.
    FourLaneStep step;
    // Section 0 of channels 0 and 1, at indices 0 and 1.
    auto* l = states[0].get();
    auto* r = states[1].get();
    step.states[0] = step.states[2] = l;
    step.states[1] = step.states[3] = r;
    step.buffers[0] = step.buffers[2] = left;
    step.buffers[1] = step.buffers[3] = right;
    for (auto& c : step.coefficients)
        c = coefficients;
    step.length = (int) numSamples;
    return step;
}

void BiquadFilter::processStereo (float* left, float* right, std::uint64_t numSamples, const BiquadFilterParameters* p)
{
    // Without two channels or all their states, it falls back to one process call per channel,
    // which returns early where its own checks fail.
    if (numChannels < 2 || states.size() < (size_t) numChannels * (size_t) sectionsPerChannel)
    {
        process (left, numSamples, 0, p);
        process (right, numSamples, 1, p);
        return;
    }

    const auto sectionsToRun = std::min (sectionsRun, sectionsPerChannel);
    forEachStep (*p, numSamples, [&] (std::uint64_t h, int length)
                 {
                     // Lanes 2 and 3 repeat lanes 0 and 1 (same input, memory and result), so
                     // the four-lane recursion serves two channels without scratch buffers.
                     FourLaneStep step;
                     step.length = length;
                     step.buffers[0] = step.buffers[2] = left + h;
                     step.buffers[1] = step.buffers[3] = right + h;
                     for (auto& c : step.coefficients)
                         c = coefficients;

                     for (int s = 0; s < sectionsToRun; ++s)
                     {
                         // Section s of channels 0 and 1, at indices s × numChannels and s ×
                         // numChannels + 1.
                         step.states[0] = step.states[2] = states[(size_t) s * (size_t) numChannels].get();
                         step.states[1] = step.states[3] = states[1 + (size_t) s * (size_t) numChannels].get();
                         run (step);
                     } });
}
