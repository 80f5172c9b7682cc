/*
 * Shifts each channel's frequency by feeding it through two all-pass chains, which give an
 * in-phase signal left in the caller's buffer and a quadrature signal in quadrature[channel].
 * Those two signals are then multiplied by a cosine and a sine of the channel's running phase, and
 * the second product is subtracted from the first. Per channel, phase and chainMemory carry on
 * from block to block, and phaseBuffer holds the current block's phases. The oscillator buffers
 * are one scratch pair shared by all channels. movePhase must fill phaseBuffer before
 * computeOscillator reads it, and the oscillator must be computed before applyOscillator uses it.
 */
#include "FrequencyShifter.h"

#include "BiquadCascadePair.h"
#include "DspAssert.h"
#include "IppStandIn.h"

#include <algorithm>
#include <cmath>

FrequencyShifter::FrequencyShifter()
    : oscillator (createSampleBuffer()),
      quadratureOscillator (createSampleBuffer())
{
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        phaseBuffer[ch] = createSampleBuffer();
        quadrature[ch] = createSampleBuffer();
    }
}

FrequencyShifter::~FrequencyShifter()
{
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        freeSampleBuffer (phaseBuffer[ch]);
        freeSampleBuffer (quadrature[ch]);
    }
    freeSampleBuffer (oscillator);
    freeSampleBuffer (quadratureOscillator);
}

void FrequencyShifter::prepare (int newNumChannels, double newSampleRate)
{
    ProcessBlock::prepare (newNumChannels, newSampleRate);

    chainChannels = std::clamp (newNumChannels, 0, maxChannels);
    // Zeroes every channel's section memory, all 4 × 4 × 2 = 32 floats, not only the prepared
    // channels.
    std::fill (&chainMemory[0][0][0], &chainMemory[0][0][0] + sizeof chainMemory / sizeof (float), 0.0f);
}

// The all-pass memory carries on across a reset.
void FrequencyShifter::reset() {}

bool FrequencyShifter::movePhase (int n, std::uint64_t channel, const float* shiftHz, bool fillPhases)
{
    // An unprepared channel or an empty block returns false, and the caller then skips both
    // filtering and modulation.
    if (channel >= (std::uint64_t) chainChannels || n <= 0)
        return false;

    // The step is in cycles per sample, so a 441 Hz shift at 44100 Hz gives 0.01.
    const auto inc = (float) ((double) *shiftHz / sampleRate);

    // Only the last phase carries on; the whole block's phases are needed only
    // when the oscillator runs (the same arithmetic either way).
    float lastPhase;
    if (fillPhases)
    {
        float* phases = phaseBuffer[channel].data;
        // The phases run phase, phase + inc, phase + 2·inc and so on, and each is reduced to its
        // fraction.
        ippsVectorRamp_32f (phases, n, phase[channel], inc);
        ippsFrac_32f (phases, phases, n);
        lastPhase = phases[n - 1];
    }
    else
    {
        lastPhase = phase[channel] + (float) (n - 1) * inc;
        ippsFrac_32f (&lastPhase, &lastPhase, 1);
    }

    const float v = lastPhase + inc;
    // A non-finite shift must not leave a NaN phase behind for every later block.
    phase[channel] = std::isfinite (v) ? v - std::trunc (v) : 0.0f;
    return true;
}

void FrequencyShifter::runSections (int count, const float* const* inputs, float* const* inPhase, float* const* quadratures, int n, const std::uint64_t* channels)
{
    // Lane l of the local array holds the memory of channel channels[l], so the pass reads its
    // lanes side by side. The results are written back to each channel's slot afterwards, which
    // needs count ≤ maxChannels.
    float memory[maxChannels][numSections][2];
    for (int l = 0; l < count; ++l)
        std::copy_n (&chainMemory[channels[l]][0][0], numSections * 2, &memory[l][0][0]);

    runBiquadCascadePairs (count, inputs, inPhase, quadratures, n, sections, memory);

    for (int l = 0; l < count; ++l)
        std::copy_n (&memory[l][0][0], numSections * 2, &chainMemory[channels[l]][0][0]);
}

bool FrequencyShifter::runChains (float* buffer, int n, std::uint64_t channel, const float* shiftHz, bool fillPhases)
{
    if (! movePhase (n, channel, shiftHz, fillPhases))
        return false;

    const float* input = buffer;
    float* quadratureOut = quadrature[channel].data;
    // This is a single lane whose input and in-phase output are the same buffer, so the filtering
    // happens in place.
    runSections (1, &input, &buffer, &quadratureOut, n, &channel);
    return true;
}

void FrequencyShifter::advanceFour (const float* const (&buffers)[maxChannels], int n, const float* shiftHz)
{
    static constexpr std::uint64_t channels[maxChannels] = { 0, 1, 2, 3 };

    TAVRIX_DSP_ASSERT (chainChannels == maxChannels);
    if (chainChannels < maxChannels || n <= 0)
        return;

    // These calls cannot fail, because all four channels are prepared and n > 0 was checked above.
    // No phases are written, because nothing reads them here.
    for (const auto channel : channels)
        movePhase (n, channel, shiftHz, false);

    runSections (maxChannels, buffers, nullptr, nullptr, n, channels);
}

void FrequencyShifter::process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const float* shiftHz)
{
    // The work buffers hold 4096 samples: longer blocks run in pieces, which the
    // carried phase and filter memory make seamless.
    TAVRIX_DSP_ASSERT (channel < (std::uint64_t) chainChannels);
    // With the buffer size of 4096, a block of 10000 samples runs as chunks of 4096, 4096 and
    // 1808.
    for (std::uint64_t start = 0; start < numSamples; start += oscillator.size)
        shiftChunk (buffer + start, (int) std::min (oscillator.size, numSamples - start), channel, shiftHz);
}

void FrequencyShifter::shiftChunk (float* buffer, int n, std::uint64_t channel, const float* shiftHz)
{
    if (runChains (buffer, n, channel, shiftHz, true))
        modulate (buffer, n, channel);
}

void FrequencyShifter::processFour (float* const (&buffers)[maxChannels], int n, const float* shiftHz)
{
    static constexpr std::uint64_t channels[maxChannels] = { 0, 1, 2, 3 };

    TAVRIX_DSP_ASSERT (chainChannels == maxChannels && n <= (int) oscillator.size);
    if (chainChannels < maxChannels || n <= 0 || n > (int) oscillator.size)
        return;

    // Channels that start where channel 0 starts take the same phases (the same
    // arithmetic on the same values) and so share its oscillator.
    bool inStep[maxChannels];
    // This has to be read before movePhase moves the phases on. Equal start phases with the same
    // step give identical phaseBuffers.
    for (const auto channel : channels)
        inStep[channel] = phase[channel] == phase[0];

    for (const auto channel : channels)
        movePhase (n, channel, shiftHz, true);

    const float* const inputs[maxChannels] = { buffers[0], buffers[1], buffers[2], buffers[3] };
    float* const quadratures[maxChannels] = { quadrature[0].data, quadrature[1].data, quadrature[2].data, quadrature[3].data };
    runSections (maxChannels, inputs, buffers, quadratures, n, channels);

    // The shared oscillator starts out holding channel 0's oscillator. An out-of-step channel
    // overwrites it with its own, so channel 0's is recomputed before the next channel uses it.
    computeOscillator (n, 0);
    for (const auto channel : channels)
    {
        if (inStep[channel])
        {
            applyOscillator (buffers[channel], n, channel);
            continue;
        }

        // Out of step: its own oscillator, then channel 0's back for the others.
        modulate (buffers[channel], n, channel);
        computeOscillator (n, 0);
    }
}

void FrequencyShifter::modulate (float* buffer, int n, std::uint64_t channel)
{
    computeOscillator (n, channel);
    applyOscillator (buffer, n, channel);
}

void FrequencyShifter::computeOscillator (int n, std::uint64_t channel)
{
    // The second oscillator is cos(2π(φ − 0.25)), which is sin(2πφ). At φ = 0.25 the first gives 0
    // and the second gives 1.
    constexpr float twoPi = 6.283185307179586f;
    const float* phases = phaseBuffer[channel].data;
    ippsMulC_32f (phases, twoPi, oscillator.data, n);
    vectorCos (oscillator.data, oscillator.data, n);

    ippsAddC_32f (phases, -0.25f, quadratureOscillator.data, n);
    ippsMulC_32f (quadratureOscillator.data, twoPi, quadratureOscillator.data, n);
    vectorCos (quadratureOscillator.data, quadratureOscillator.data, n);
}

void FrequencyShifter::applyOscillator (float* buffer, int n, std::uint64_t channel)
{
    float* q = quadrature[channel].data;
    // The quadrature buffer is overwritten with its product, so it holds filtered data only until
    // this step.
    ippsMul_32f (buffer, oscillator.data, buffer, n);
    ippsMul_32f (q, quadratureOscillator.data, q, n);

    // buffer = buffer - quadrature (the vector layer subtracts first from second)
    ippsSub_32f (q, buffer, buffer, n);
}

void FrequencyShifter::advance (const float* buffer, std::uint64_t numSamples, std::uint64_t channel, const float* shiftHz)
{
    TAVRIX_DSP_ASSERT (channel < (std::uint64_t) chainChannels);
    for (std::uint64_t start = 0; start < numSamples; start += oscillator.size)
    {
        const auto n = (int) std::min (oscillator.size, numSamples - start);
        // runChains filters in place and advance's input is const, so the input is copied into the
        // oscillator buffer. That buffer is free here because no oscillator is computed when
        // fillPhases is false.
        std::copy (buffer + start, buffer + start + n, oscillator.data);
        runChains (oscillator.data, n, channel, shiftHz, false);
    }
}
