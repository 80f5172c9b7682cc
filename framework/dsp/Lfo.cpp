#include "Lfo.h"

#include "DspAssert.h"
#include "IppStandIn.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace
{
constexpr float twoPi = 6.283185307179586f;

// Maps a unit draw u to 2u − 1, so 0.75 gives 0.5.
float randomBipolar() { return 2.0f * randomUnit() - 1.0f; }

/** Whether the n values all equal the first. Counted rather than stopped at the
    first miss, so the compiler vectorises it. */
bool holdsOneValue (const float* values, int n)
{
    // values[0] is always read, so n must be at least 1, which every caller's n > 0 check ensures.
    const float first = values[0];
    int moving = 0;
    for (int i = 1; i < n; ++i)
        moving += values[i] != first;
    return moving == 0;
}
} // namespace

Lfo::Lfo()
    : phaseRamp (createSampleBuffer()),
      depthWork (createSampleBuffer()),
      shapeWork (createSampleBuffer()),
      smoother (std::make_unique<BiquadFilter> (biquadLowPass))
{
}

Lfo::~Lfo()
{
    for (auto* b : { &phaseRamp, &depthWork, &shapeWork })
        freeSampleBuffer (*b);
}

void Lfo::prepare (int newNumChannels, double newSampleRate)
{
    ProcessBlock::prepare (newNumChannels, newSampleRate);
    reset();
    smoother->prepare (newNumChannels, newSampleRate);
    smoother->blockStep = 4096;
}

// Only the phase restarts. The random values, elapsedMs and the synced hold flags keep their
// state.
void Lfo::reset() { phase = 0.0f; }

void Lfo::process (float* out, std::uint64_t numSamples, std::uint64_t line, const LfoParameters& params)
{
    // Capping n at the work buffers' length keeps every buffer indexed by n within bounds.
    const auto n = (int) std::min (numSamples, phaseRamp.size);
    if (n <= 0)
        return;

    TAVRIX_DSP_ASSERT (! params.steadyPhaseOffsets || params.phaseOffsets == nullptr || holdsOneValue (params.phaseOffsets, n));

    // A synced Lfo with the transport stopped renders by the free-running path, whose periodMs
    // then still follows the tempo.
    if (mode == synced && transportRunning)
    {
        renderSynced (out, n, line, params);
        applyDepth (out, n, line, params);
    }
    else
    {
        renderFreeRunning (out, n, line, params);
    }

    if (smoothOutput)
        smooth (out, n, line);
}

void Lfo::renderFreeRunning (float* out, int n, std::uint64_t line, const LfoParameters& params)
{
    const bool byRotation = rendersByRotation (n, params);
    if (line == 0)
        startFreeRunningBlock (n, params, byRotation);

    // The rotation takes the depth in as it rounds each sample.
    if (byRotation && n <= blockLength)
    {
        renderSineByRotation (out, n, line, params);
        return;
    }

    renderPhases (out, n, line, params);
    applyShape (out, n, line);
    applyDepth (out, n, line, params);
}

const float* Lfo::depthFor (int n, std::uint64_t line, const LfoParameters& params)
{
    if (line != 0 && params.amountsAsLine0 && n <= line0DepthLength)
    {
        TAVRIX_DSP_ASSERT (holdsDepthOf (n, params));
        return depthWork.data;
    }

    // Percent becomes a factor: 50 gives 0.5, then 0.25 once squared. Null amounts mean full
    // depth.
    if (params.amounts != nullptr)
        ippsMulC_32f (params.amounts, 0.01f, depthWork.data, n);
    else
        ippsSet_32f (1.0f, depthWork.data, n);

    if (squareDepth)
        ippsSqr_32f_I (depthWork.data, n);

    line0DepthLength = line == 0 ? n : 0;
    return depthWork.data;
}

bool Lfo::holdsDepthOf (int n, const LfoParameters& params) const
{
    for (int i = 0; i < n; ++i)
    {
        auto depth = params.amounts != nullptr ? params.amounts[i] * 0.01f : 1.0f;
        if (squareDepth)
            depth *= depth;

        // The same products as depthFor's, so equal to the bit (a NaN amount gives NaN in both).
        if (depthWork.data[i] != depth && ! (std::isnan (depth) && std::isnan (depthWork.data[i])))
            return false;
    }

    return true;
}

void Lfo::applyDepth (float* out, int n, std::uint64_t line, const LfoParameters& params)
{
    ippsMul_32f (out, depthFor (n, line, params), out, n);
}

void Lfo::smooth (float* out, int n, std::uint64_t line)
{
    BiquadFilterParameters smoothing;
    smoothing.frequency = 100.0f;
    smoothing.gain = -3.0f;
    smoother->process (out, (std::uint64_t) n, line, &smoothing);
}

float Lfo::periodMs (const LfoParameters& params) const
{
    if (mode == freeRunning)
    {
        // A rate of 2 Hz gives 500 ms. A rate of 200 Hz is clamped to 80 Hz and gives 12.5 ms.
        // Null rates fall back to minimumRate.
        float rate = params.rates != nullptr ? params.rates[0] : minimumRate;
        // A NaN rate would otherwise poison the phase for good.
        if (! std::isfinite (rate))
            rate = minimumRate;
        return 1000.0f / clampValue (rate, minimumRate, maximumRate);
    }

    // At 120 bpm, with 4 beats and a multiplier of 1, the period is 500 ms × 4 = 2000 ms.
    return 60.0f / bpm * 1000.0f * beatMultiplier * beats;
}

void Lfo::advanceRandomValues (float period, const LfoParameters& params, int n)
{
    // Values are redrawn every half period. Without offsets, randomA and randomB are redrawn
    // together. With a positive offset, randomA is drawn and randomB copies it once period·offset
    // has passed. With a negative offset, randomB is drawn and randomA copies it.
    const float half = period / 2.0f;
    const float msPerSample = (float) (1000.0 / sampleRate);
    const bool hasOffsets = params.phaseOffsets != nullptr;
    const float offset = hasOffsets ? params.phaseOffsets[0] : 0.0f;

    for (int i = 0; i < n; ++i)
    {
        // The start value (and a rate change) can leave many half periods due at
        // once; draw once for them instead of redrawing on every sample.
        if (elapsedMs >= 2.0f * half && half > 0.0f)
            elapsedMs = half + std::fmod (elapsedMs, half);

        elapsedMs += msPerSample;

        if (! hasOffsets)
        {
            if (elapsedMs >= half)
            {
                randomA = randomB = randomBipolar();
                elapsedMs -= half;
            }
        }
        else if (offset == 0.0f && randomA != randomB)
        {
            randomA = randomB = randomBipolar();
        }
        else if (offset > 0.0f)
        {
            if (elapsedMs >= period * offset && randomA != randomB)
                randomB = randomA;
            if (elapsedMs >= half)
            {
                randomA = randomBipolar();
                elapsedMs -= half;
            }
        }
        else
        {
            if (elapsedMs >= period * std::abs (offset) && randomA != randomB)
                randomA = randomB;
            if (elapsedMs >= half)
            {
                randomB = randomBipolar();
                elapsedMs -= half;
            }
        }
    }
}

// The phase offsets must hold one value over the block, because the rotation turns the whole block
// by a single offset.
bool Lfo::rendersByRotation (int n, const LfoParameters& params) const
{
    if (! sineByRotation || shape != sine || n > SineRotation::maxLength)
        return false;

    if (params.phaseOffsets == nullptr || params.steadyPhaseOffsets)
        return true;

    return holdsOneValue (params.phaseOffsets, n);
}

// This matches fillPhaseRamp's last phase without writing the ramp. For example, phase 0.9, inc
// 0.01 and n = 20 give a last phase of 0.09 and a next phase of 0.10.
void Lfo::advancePhase (int n, float inc)
{
    // The last of the block's phases, as the ramp and fraction passes give it.
    float last = phase + (float) (n - 1) * inc;
    ippsFrac_32f (&last, &last, 1);
    const float next = last + inc;
    phase = next - std::trunc (next);
}

void Lfo::fillPhaseRamp (int n)
{
    ippsVectorRamp_32f (phaseRamp.data, n, blockPhase, blockInc);
    ippsFrac_32f (phaseRamp.data, phaseRamp.data, n);
    rampFilled = true;
}

void Lfo::startFreeRunningBlock (int n, const LfoParameters& params, bool byRotation)
{
    const float period = periodMs (params);
    // Only the random shape reads the drawn values: other shapes skip the bookkeeping.
    if (randomDrift && shape == random)
        advanceRandomValues (period, params, n);

    // A 500 ms period is 2 Hz, or about 4.17e-5 cycles per sample at 48000 Hz. A zero, negative or
    // non-finite period gives a step of 0, so the phase holds still.
    blockInc = period > 0.0f && std::isfinite (period) ? (float) ((1000.0f / period) / sampleRate) : 0.0f;
    blockPhase = phase;
    blockLength = n;
    rampFilled = false;

    if (byRotation)
    {
        advancePhase (n, blockInc);
    }
    else
    {
        fillPhaseRamp (n);
        // The next phase comes from the ramp's own last value, the same as advancePhase gives.
        const float next = phaseRamp.data[n - 1] + blockInc;
        phase = next - std::trunc (next);
    }
}

bool Lfo::offsetApplies (std::uint64_t line, const LfoParameters& params) const
{
    if (params.phaseOffsets == nullptr)
        return false;

    const float offset = params.phaseOffsets[0];
    return (line >= 1 && offset >= 0.0f) || (line == 0 && offset < 0.0f);
}

void Lfo::renderSineByRotation (float* out, int n, std::uint64_t line, const LfoParameters& params)
{
    const double offset = offsetApplies (line, params) ? (double) params.phaseOffsets[0] : 0.0;
    rotation.render (out, n, (double) blockPhase, offset, (double) blockInc, depthFor (n, line, params));
}

void Lfo::renderPhases (float* out, int n, std::uint64_t line, const LfoParameters& params)
{
    if (! rampFilled)
        fillPhaseRamp (blockLength);

    if (offsetApplies (line, params))
    {
        for (int i = 0; i < n; ++i)
            out[i] = phaseRamp.data[i] + (params.phaseOffsets[i] + 1.0f);
        ippsFrac_32f (out, out, n);
    }
    else
    {
        std::memcpy (out, phaseRamp.data, (size_t) n * sizeof (float));
    }
}

void Lfo::applyShape (float* out, int n, std::uint64_t line)
{
    switch (shape)
    {
        case sine:
            // sin(2πx − π/2) equals −cos(2πx), so phase 0 gives −1 and phase 0.5 gives 1.
            for (int i = 0; i < n; ++i)
                out[i] = out[i] * twoPi + -twoPi / 4.0f;
            vectorSin (out, out, n);
            break;
        case triangle:
            // min(x, 1 − x) lies in [0, 0.5], and × 4 − 1 maps that to [−1, 1]. Phase 0 gives −1
            // and phase 0.5 gives 1.
            for (int i = 0; i < n; ++i)
                shapeWork.data[i] = 1.0f - out[i];
            ippsMinEvery_32f (out, shapeWork.data, out, n);
            ippsMulC_32f (out, 4.0f, out, n);
            ippsAddC_32f_I (-1.0f, out, n);
            break;
        case sawUp:
            ippsMulC_32f (out, 2.0f, out, n);
            ippsAddC_32f_I (-1.0f, out, n);
            break;
        case sawDown:
            ippsMulC_32f (out, -2.0f, out, n);
            ippsAddC_32f_I (1.0f, out, n);
            break;
        case square:
            vectorSign (out, 0.5f, 1.0f, out, n);
            ippsMulC_32f (out, -1.0f, out, n);
            break;
        case random:
            ippsSet_32f (line == 0 ? randomA : randomB, out, n);
            break;
        default:
            break;
    }
}

float Lfo::syncedRandomValue (std::uint64_t line, float x, float period, float offset)
{
    const auto held = (size_t) std::min<std::uint64_t> (line, 3);
    const auto value = (size_t) std::min<std::uint64_t> (line, 1);

    if (x >= period / 2.0f)
    {
        syncHeld[held] = true;
    }
    else if (syncHeld[held])
    {
        syncHeld[held] = false;
        if (value == 0)
            syncRandom[0] = offset < 0.0f ? syncRandom[1] : randomBipolar();
        else
            syncRandom[1] = offset > 0.0f ? syncRandom[0] : randomBipolar();
    }

    return syncRandom[value];
}

void Lfo::renderSynced (float* out, int n, std::uint64_t line, const LfoParameters& params)
{
    const float offset = params.phaseOffsets != nullptr ? params.phaseOffsets[0] : 0.0f;
    // The random shape cycles in half the period, so it draws twice as often.
    const float period = beatMultiplier * beats * (shape == random ? 0.5f : 1.0f);

    // A period of zero has no phase to follow.
    if (! (period > 0.0f) || ! std::isfinite (period))
    {
        ippsZero_32f (out, n);
        return;
    }

    // At 120 bpm and 48000 Hz, each sample moves about 4.17e-5 beats.
    const auto beatsPerSample = (float) ((bpm / 60.0f) / sampleRate);

    for (int i = 0; i < n; ++i)
    {
        float b = (float) hostPosition - (float) beatOffset + (float) i * beatsPerSample;
        if (line == 1 && offset >= 0.0f)
            b -= period * offset;
        else if (line == 0 && offset < 0.0f)
            b += period * offset;

        const float modulation = params.phaseModulation != nullptr ? params.phaseModulation[i] : 0.0f;
        // Modulation is in percent of the period, so 25 with a 4-beat period adds 1 beat.
        float x = std::fmod (modulation / 100.0f * period + b, period);
        // Positions before the offset are negative; keep the phase within one period.
        if (x < 0.0f)
            x += period;

        switch (shape)
        {
            case sine:
                out[i] = std::sin (twoPi * x / period);
                break;
            case triangle:
            {
                // x = 0 gives t = 0.25 and a value of 0. A quarter period gives 1, and three
                // quarters gives −1.
                float t = std::fmod (x / period + 0.25f, 1.0f);
                if (t > 0.5f)
                    t = 1.0f - t;
                out[i] = 4.0f * t - 1.0f;
                break;
            }
            case sawUp:
                out[i] = 2.0f * x / period - 1.0f;
                break;
            case sawDown:
                out[i] = 2.0f * (1.0f - x / period) - 1.0f;
                break;
            case square:
                // The square is +1 for the first half of the period and −1 after.
                out[i] = x > period / 2.0f ? -1.0f : 1.0f;
                break;
            case random:
                out[i] = syncedRandomValue (line, x, period, offset);
                break;
            default:
                out[i] = 0.0f;
                break;
        }
    }
}
