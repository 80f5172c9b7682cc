#pragma once

#include "BiquadFilter.h"
#include "ProcessBlock.h"
#include "SampleBuffer.h"
#include "SineRotation.h"

#include <memory>

/**
    Per-sample inputs of one Lfo call. `rates` (Hz) is required in free mode and
    only its first sample is used; the others may be null.
*/
struct LfoParameters
{
    const float* rates = nullptr;
    /** Percent of a period, synced mode only. */
    const float* phaseModulation = nullptr;
    /** Cycles. */
    const float* phaseOffsets = nullptr;
    /** The caller's word that phaseOffsets holds one value over the block (a contract). */
    bool steadyPhaseOffsets = false;
    /** Depth in percent. */
    const float* amounts = nullptr;
    /** The caller's word that amounts holds what line 0's call of this block read,
        so that a later line reuses line 0's depth instead of working it out again
        (a contract). */
    bool amountsAsLine0 = false;
};

/**
    Block-rate modulation source. Each call writes one block for one consumer
    "line": line 0 advances the shared phase, lines 1.. reuse that block's
    phases with their own offset, so call line 0 first in every block.

    prepare allocates (smoother states); process allocates nothing and is
    audio-thread safe. The random shape draws from the lock-free RandomGenerator.
*/
class Lfo : public ProcessBlock
{
public:
    Lfo();
    ~Lfo() override;

    enum Shape
    {
        sine = 0,
        triangle,
        sawUp,
        sawDown,
        square,
        random
    };

    enum Mode
    {
        freeRunning = 0,
        synced = 1
    };

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;

    void process (float* out, std::uint64_t numSamples, std::uint64_t line, const LfoParameters& params);

    static constexpr float maximumRate = 80.0f;

    float phase = 0.0f;
    SampleBuffer phaseRamp;
    SampleBuffer depthWork;
    SampleBuffer shapeWork;
    float elapsedMs = 99999.0f;
    float randomA = 0.0f, randomB = 0.0f;
    double hostPosition = 0.0;
    bool syncHeld[4] = {};
    float syncRandom[2] = {};
    bool transportRunning = false;
    float bpm = 120.0f;
    float beats = 4.0f;
    float beatMultiplier = 1.0f;
    int beatOffset = 4;
    std::unique_ptr<BiquadFilter> smoother;
    int shape = sine;
    int mode = freeRunning;
    bool smoothOutput = false;
    bool squareDepth = true;
    bool randomDrift = true;
    float minimumRate = 0.01f;
    /** The free-running sine by rotation (see SineRotation) in blocks of at most
        SineRotation::maxLength samples whose phase offsets hold still: within a
        float rounding of the sine of the per-sample phases, at a fraction of the cost. */
    bool sineByRotation = false;

private:
    float periodMs (const LfoParameters& params) const;
    void advanceRandomValues (float period, const LfoParameters& params, int n);
    /** Free-running mode, depth included. */
    void renderFreeRunning (float* out, int n, std::uint64_t line, const LfoParameters& params);
    bool rendersByRotation (int n, const LfoParameters& params) const;
    /** Line 0 of a free-running block: moves the random values and the shared phase
        on, and writes the block's phases to phaseRamp unless only the rotation reads them. */
    void startFreeRunningBlock (int n, const LfoParameters& params, bool byRotation);
    void advancePhase (int n, float inc);
    void fillPhaseRamp (int n);
    bool offsetApplies (std::uint64_t line, const LfoParameters& params) const;
    /** The sine of the block's phases turned by the line's offset, by rotation, the
        depth multiplied in as each sample is rounded (the same product as a pass of its own). */
    void renderSineByRotation (float* out, int n, std::uint64_t line, const LfoParameters& params);
    /** The block's phases turned by the line's offset, into out. */
    void renderPhases (float* out, int n, std::uint64_t line, const LfoParameters& params);
    /** Turns the phases in out into the shape's values. */
    void applyShape (float* out, int n, std::uint64_t line);
    void renderSynced (float* out, int n, std::uint64_t line, const LfoParameters& params);
    float syncedRandomValue (std::uint64_t line, float x, float period, float offset);
    /** The depth factors of this call (see LfoParameters::amountsAsLine0). */
    const float* depthFor (int n, std::uint64_t line, const LfoParameters& params);
    /** Whether depthWork holds the depth of params' amounts: the check of amountsAsLine0. */
    bool holdsDepthOf (int n, const LfoParameters& params) const;
    void applyDepth (float* out, int n, std::uint64_t line, const LfoParameters& params);
    void smooth (float* out, int n, std::uint64_t line);

    /** Samples of depthWork that hold line 0's depth of this block (0: none). */
    int line0DepthLength = 0;
    /** Line 0's start phase and step in this block; phaseRamp holds its phases only when rampFilled. */
    float blockPhase = 0.0f, blockInc = 0.0f;
    int blockLength = 0;
    bool rampFilled = false;
    SineRotation rotation;
};
