#include "BiquadFilter.h"

#include "FourBiquads.h"

#include <algorithm>

BiquadFilter::BiquadFilter (int filterType) : type (filterType) {}

void BiquadFilter::prepare (int newNumChannels, double newSampleRate)
{
    ProcessBlock::prepare (newNumChannels, newSampleRate);

    if ((float) newSampleRate != coefficients.fs)
        dirty = true;

    coefficients.fs = (float) newSampleRate;

    states.clear();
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
    const auto sectionsToRun = std::min (sectionsRun, sectionsPerChannel);
    if (channel >= (std::uint64_t) numChannels || states.size() < (size_t) numChannels * (size_t) sectionsPerChannel)
        return;

    forEachStep (*p, numSamples, [&] (std::uint64_t h, int length)
                 {
                     for (int s = 0; s < sectionsToRun; ++s)
                     {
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
    const auto chunk = perSample ? std::min (blockStep, numSamples) : numSamples;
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
    const float f = p.useFrequencyBuffer ? p.frequencyBuffer[h] : p.frequency;
    const float g = p.useGainBuffer ? p.gainBuffer[h] : p.gain;
    const float g2 = p.useGain2Buffer ? p.gain2Buffer[h] : p.gain2;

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
                                const BiquadFilterParameters* const (&params)[4],
                                StereoStep* companion)
{
    // Together only when the four run alike (channel 0, the same chunking and
    // section count); otherwise one after the other as usual.
    const auto& first = *filters[0];
    const auto sectionsToRun = std::min (first.sectionsRun, first.sectionsPerChannel);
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
        if (companion != nullptr)
            companion->run();
        for (int k = 0; k < 4; ++k)
            filters[k]->process (buffers[k], numSamples, 0, params[k]);
        return;
    }

    const auto chunk = perSample ? std::min (first.blockStep, numSamples) : numSamples;

    for (std::uint64_t h = 0; chunk > 0 && h < numSamples; h += chunk)
    {
        BiquadCoefficients coefficients[4];
        for (int k = 0; k < 4; ++k)
        {
            filters[k]->updateCoefficients (*params[k], h);
            coefficients[k] = filters[k]->coefficients;
        }

        const auto length = (int) std::min (chunk, numSamples - h);
        float* const at[4] = { buffers[0] + h, buffers[1] + h, buffers[2] + h, buffers[3] + h };

        for (int s = 0; s < sectionsToRun; ++s)
        {
            IPPBiquadState* const states[4] = { filters[0]->states[(size_t) s * (size_t) filters[0]->numChannels].get(),
                                                filters[1]->states[(size_t) s * (size_t) filters[1]->numChannels].get(),
                                                filters[2]->states[(size_t) s * (size_t) filters[2]->numChannels].get(),
                                                filters[3]->states[(size_t) s * (size_t) filters[3]->numChannels].get() };
            runSectionsTogether (states, at, length, coefficients, companion);
        }
    }

    // A companion that found no loop of its length runs on its own.
    if (companion != nullptr)
        companion->run();
}

namespace
{
void readMemory (IPPBiquadState* const (&states)[4], float (&memory)[4][2])
{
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
        const float taps[6] = { c.b0, c.b1, c.b2, 1.0f, c.a1, c.a2 };
        ippsIIRInit_BiQuad_32f (&states[k]->state, taps, 1, memory[k], states[k]->stateMemory);
        states[k]->afterProcess();
    }
}
} // namespace

void BiquadFilter::runSectionsTogether (IPPBiquadState* const (&states)[4], float* const (&buffers)[4], int n, const BiquadCoefficients (&coefficients)[4], StereoStep* companion)
{
    float memory[4][2] = {};
    readMemory (states, memory);

    if (companion != nullptr && companion->length == n)
    {
        float companionMemory[4][2] = {};
        readMemory (companion->states, companionMemory);
        runFourBiquadsTwice (companion->buffers, companion->coefficients, companionMemory, buffers, coefficients, memory, n);
        writeMemory (companion->states, companion->coefficients, companionMemory);
        companion->length = 0;
    }
    else
    {
        runFourBiquads (buffers, n, coefficients, memory);
    }

    writeMemory (states, coefficients, memory);
}

void BiquadFilter::StereoStep::run()
{
    if (length <= 0)
        return;

    float memory[4][2] = {};
    readMemory (states, memory);
    runFourBiquads (buffers, length, coefficients, memory);
    writeMemory (states, coefficients, memory);
    length = 0;
}

bool BiquadFilter::prepareStereoStep (float* left, float* right, std::uint64_t numSamples, const BiquadFilterParameters* p, StereoStep& step)
{
    const bool perSample = p->useFrequencyBuffer && p->useGainBuffer;
    const bool oneStep = ! perSample || blockStep >= numSamples;
    if (numChannels < 2 || states.size() < (size_t) numChannels * (size_t) sectionsPerChannel || std::min (sectionsRun, sectionsPerChannel) != 1
        || ! oneStep || numSamples == 0)
        return false;

    updateCoefficients (*p, 0);

    // Lanes 2 and 3 repeat lanes 0 and 1, as in processStereo.
    auto* l = states[0].get();
    auto* r = states[1].get();
    step.states[0] = step.states[2] = l;
    step.states[1] = step.states[3] = r;
    step.buffers[0] = step.buffers[2] = left;
    step.buffers[1] = step.buffers[3] = right;
    for (auto& c : step.coefficients)
        c = coefficients;
    step.length = (int) numSamples;
    return true;
}

void BiquadFilter::processStereo (float* left, float* right, std::uint64_t numSamples, const BiquadFilterParameters* p)
{
    if (numChannels < 2 || states.size() < (size_t) numChannels * (size_t) sectionsPerChannel)
    {
        process (left, numSamples, 0, p);
        process (right, numSamples, 1, p);
        return;
    }

    const auto sectionsToRun = std::min (sectionsRun, sectionsPerChannel);
    forEachStep (*p, numSamples, [&] (std::uint64_t h, int length)
                 {
                     const BiquadCoefficients same[4] = { coefficients, coefficients, coefficients, coefficients };

                     // Lanes 2 and 3 repeat lanes 0 and 1 (same input, memory and result), so
                     // the four-lane recursion serves two channels without scratch buffers.
                     float* const at[4] = { left + h, right + h, left + h, right + h };

                     for (int s = 0; s < sectionsToRun; ++s)
                     {
                         auto* l = states[(size_t) s * (size_t) numChannels].get();
                         auto* r = states[1 + (size_t) s * (size_t) numChannels].get();
                         runSectionsTogether ({ l, r, l, r }, at, length, same);
                     } });
}
