#pragma once

#include "BiquadState.h"
#include "ProcessBlock.h"
#include "SampleBuffer.h"

/**
    Single-sideband frequency shifter: two all-pass chains about 90° apart
    across the audio band, multiplied by the cosine and sine of a running
    phase. Each channel (up to four) keeps its own phase and filter memory.

    Contract: a channel is shifted only once prepare has counted it in (the
    four-channel calls need all four), and a four-channel call takes at most the
    buffer size (4096 samples). Debug builds check it; otherwise such a call
    leaves the buffers and state as they are.

    prepare sets the channel count and clears the filter memory; process and
    reset allocate nothing.
*/
class FrequencyShifter : public ProcessBlock
{
public:
    FrequencyShifter();
    ~FrequencyShifter() override;

    static constexpr int maxChannels = 4;
    static constexpr int numSections = 4;

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;

    /** Shifts n samples in place by *shiftHz (one value per block). */
    void process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const float* shiftHz);
    /** One all-pass section's record as the biquad runs it. */
    BiquadCoefficients sectionCoefficients (int section) const { return sections[section]; }
    /** Moves the phase and filter memory on exactly as process would, without
      producing output: for a caller that discards the shifted block. */
    void advance (const float* buffer, std::uint64_t numSamples, std::uint64_t channel, const float* shiftHz);
    /** process for channels 0 to 3 at once (n samples each, at most the buffer
        size), their all-pass recursions side by side. */
    void processFour (float* const (&buffers)[maxChannels], int n, const float* shiftHz);
    /** advance for channels 0 to 3 at once (n samples each), their all-pass
        recursions side by side. */
    void advanceFour (const float* const (&buffers)[maxChannels], int n, const float* shiftHz);

    float phase[maxChannels] = {};
    /** Per channel: the block's phases and its quadrature chain's output. */
    SampleBuffer phaseBuffer[maxChannels];
    SampleBuffer quadrature[maxChannels];
    /** The block's in-phase and quadrature oscillators. */
    SampleBuffer oscillator;
    SampleBuffer quadratureOscillator;
    /** Each channel's {z1, z2} for each all-pass section; sections 0-1 in-phase,
        2-3 quadrature. Kept across reset, as the sections' states always were. */
    float chainMemory[maxChannels][numSections][2] = {};
    /** Channels prepared (at most maxChannels). */
    int chainChannels = 0;
    /** The all-pass sections as the biquads run them: sections 0-1 in-phase,
        2-3 quadrature. Each is a second-order all-pass (b0 = a2, b1 = a1, b2 = 1),
        except that section 0 has b1 0.02568 against a1 0.02569. */
    BiquadCoefficients sections[numSections] = {
        biquadSection (-0.260502f, 0.02568f, 1.0f, 0.02569f, -0.260502f),
        biquadSection (0.870686f, -1.8685f, 1.0f, -1.8685f, 0.870686f),
        biquadSection (0.94657f, -1.94632f, 1.0f, -1.94632f, 0.94657f),
        biquadSection (0.06338f, -0.83774f, 1.0f, -0.83774f, 0.06338f),
    };

private:
    void shiftChunk (float* buffer, int n, std::uint64_t channel, const float* shiftHz);
    /** Multiplies the chains' outputs by the oscillator and sums them into buffer. */
    void modulate (float* buffer, int n, std::uint64_t channel);
    void computeOscillator (int n, std::uint64_t channel);
    void applyOscillator (float* buffer, int n, std::uint64_t channel);
    /** Moves the phase on (writing the block's phases to `phaseBuffer` when fillPhases)
      and runs both all-pass chains (in-phase on buffer, quadrature in `quadrature`). */
    bool runChains (float* buffer, int n, std::uint64_t channel, const float* shiftHz, bool fillPhases);
    /** The phase step of runChains; false (and nothing done) for a channel not prepared. */
    bool movePhase (int n, std::uint64_t channel, const float* shiftHz, bool fillPhases);
    /** Both all-pass chains of `count` channels in one pass; null outputs only move the memory on. */
    void runSections (int count, const float* const* inputs, float* const* inPhase, float* const* quadratures, int n, const std::uint64_t* channels);
};
