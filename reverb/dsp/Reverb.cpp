/*
 * Runs the feedback network of four damped delay lines in passes of at most maxPassLength samples.
 * beginPass sets the feedback-gain ramp, feeds the input in (through the early reflections when
 * they are enabled), reads every line and starts the loop filters. BiquadFilter::run then steps
 * those filters, and endPass finishes them, mixes through the matrix and writes back into the
 * lines. The order beginPass, loopFilterStep, endPass is required, and passStage checks it when
 * assertions are on. writeLines and writeLine are the hooks where a subclass can change what goes
 * back into the lines.
 */
#include "Reverb.h"

#include "DspAssert.h"
#include "IppStandIn.h"
#include "ReverbGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace TavrixDSP
{
namespace
{
    void copy (const float* src, float* dst, int n) { std::memcpy (dst, src, (size_t) n * sizeof (float)); }
} // namespace

Reverb::Reverb (float maxLineDelayMs)
    : DelayGroup<DelayLineDamped> (maxLineDelayMs, feedbackLineDelaysMs),
      earlyReflections (std::make_unique<EarlyReflections>()),
      earlyLeft (createSampleBuffer()),
      earlyRight (createSampleBuffer()),
      feedbackRamp (createSampleBuffer())
{
    for (auto& b : networkIn)
        b = createSampleBuffer();

    for (size_t k = 0; k < 4; ++k)
    {
        lineOut[k] = createSampleBuffer();
        matrixOut[k] = createSampleBuffer();
    }
}

Reverb::~Reverb()
{
    for (auto* b : { &earlyLeft, &earlyRight, &feedbackRamp })
        freeSampleBuffer (*b);
    for (auto& b : networkIn)
        freeSampleBuffer (b);

    for (size_t k = 0; k < 4; ++k)
    {
        freeSampleBuffer (lineOut[k]);
        freeSampleBuffer (matrixOut[k]);
    }
}

void Reverb::prepare (int newNumChannels, double newSampleRate)
{
    DelayGroup<DelayLineDamped>::prepare (1, newSampleRate);
    // The rings always run on one channel. Only the mono flag records the host's channel count.
    mono = newNumChannels == 1;
    earlyReflections->prepare (newNumChannels, newSampleRate);
}

void Reverb::reset() { DelayGroup<DelayLineDamped>::reset(); }

void Reverb::setMinimumDelay (float samples)
{
    // The early-reflection lines and the feedback lines share the same shortest read delay.
    earlyReflections->setMinimumDelay (samples);
    DelayGroup<DelayLineDamped>::setMinimumDelay (samples);
}

void Reverb::writeLine (std::uint64_t line, float* input, int n)
{
    // A write to a line index that does not exist is ignored.
    if (line < lines.size())
        lines[line].line->write (input, n, 0);
}

void Reverb::updateFeedbackGain (float reverbTimeSeconds, int n)
{
    // When frozen, the gain stays at the lossless value, so the tail is neither fed away nor
    // decays.
    float target = losslessFeedbackGain;

    if (! frozen)
        target = feedbackGainFor (lines[longestFeedbackLine].delayMs * 0.001f, reverbTimeSeconds);

    // Whatever the inputs (a time of 0, a negative length, NaN), the loop must
    // neither grow nor carry a NaN gain into every later block.
    if (! (target >= 0.0f))
        target = 0.0f;
    // Capping the gain at the lossless value keeps the loop from growing even for very long reverb
    // times.
    target = std::min (target, losslessFeedbackGain);

    // An unchanged target needs no ramp, only a flat block of that gain.
    if (lastFeedbackGain == target)
    {
        ippsSet_32f (target, feedbackRamp.data, n);
        return;
    }

    // Ramping avoids steps in the gain. For example, a last gain of 0.5, a target of 0.6 and n = 4
    // give step 0.025 and a ramp of 0.5, 0.525, 0.55 and 0.575. The stored gain becomes 0.6, where
    // the next block's ramp starts.
    const float step = (target - lastFeedbackGain) / (float) n;
    ippsVectorRamp_32f (feedbackRamp.data, n, lastFeedbackGain, step);
    lastFeedbackGain = feedbackRamp.data[n - 1] + step;
}

void Reverb::process (float* left,
                      float* right,
                      int n,
                      const float* reverbTimeSeconds,
                      const float* dampingHz,
                      const float* dampingMixPercent)
{
    // Before prepare there are no rings to run: give silence rather than fail.
    if (earlyReflections->difference == nullptr || lines[0].line->buffers.empty())
    {
        ippsZero_32f (left, n);
        if (right != nullptr)
            ippsZero_32f (right, n);
        return;
    }

    // The reverb time is taken once per pass, at the pass's first sample, while damping and the
    // damping mix stay per sample.
    for (int start = 0; start < n; start += maxPassLength)
    {
        const auto length = std::min (maxPassLength, n - start);
        float* passRight = right != nullptr ? right + start : nullptr;

        beginPass (left + start, passRight, length, reverbTimeSeconds[start], dampingHz + start);
        BiquadFilter::run (loopFilterStep());
        endPass (left + start, passRight, length, dampingMixPercent + start);
    }
}

void Reverb::feedInput (const float* left, const float* right, int n)
{
    if (! earlyReflectionsEnabled)
    {
        // Without early reflections, a mono input feeds both network inputs from the left channel.
        copy (left, networkIn[0].data, n);
        copy (isStereo (right) ? right : left, networkIn[1].data, n);
        return;
    }

    copy (left, earlyLeft.data, n);

    if (isStereo (right))
    {
        // The right input enters through the difference path.
        copy (right, earlyReflections->difference, n);
        earlyReflections->runStages (earlyLeft.data, n);
    }
    else
    {
        earlyReflections->process (earlyLeft.data, n, EarlyReflections::sumAndDifference);
    }

    // The right network input is the running difference, delayed through the early reflections'
    // last line.
    earlyReflections->process (earlyRight.data, n, EarlyReflections::delayDifference);
    copy (earlyLeft.data, networkIn[0].data, n);
    copy (earlyRight.data, networkIn[1].data, n);
}

void Reverb::beginPass (const float* left, const float* right, int n, float reverbTimeSeconds, const float* dampingHz)
{
    TAVRIX_DSP_ASSERT (n > 0 && n <= maxPassLength && ! lines[0].line->buffers.empty());
    TAVRIX_DSP_ASSERT (passStage == PassStage::ended);
#if TAVRIX_DSP_ASSERTIONS
    passStage = PassStage::begun;
#endif

    updateFeedbackGain (reverbTimeSeconds, n);
    feedInput (left, right, n);

    for (size_t k = 0; k < 4; ++k)
    {
        // matrixOut is written whole later; the read may leave lineOut alone.
        ippsZero_32f (lineOut[k].data, n);
        lines[k].line->readAtMs (lines[k].delays.data, lineOut[k].data, n, 0);
    }

    DelayLineDamped* const damped[4] = { lines[0].line.get(), lines[1].line.get(), lines[2].line.get(), lines[3].line.get() };
    const float* const outs[4] = { lineOut[0].data, lineOut[1].data, lineOut[2].data, lineOut[3].data };
    // The filter step is kept for loopFilterStep, which hands it to BiquadFilter::run between the
    // two halves of the pass.
    loopFilters = DelayLineDamped::startLoopFilters (damped, outs, (std::uint64_t) n, dampingHz);
}

const BiquadFilter::FourLaneStep& Reverb::loopFilterStep() const
{
    TAVRIX_DSP_ASSERT (passStage == PassStage::begun);
#if TAVRIX_DSP_ASSERTIONS
    passStage = PassStage::filtering;
#endif
    return loopFilters;
}

void Reverb::endPass (float* left, float* right, int n, const float* dampingMixPercent)
{
    TAVRIX_DSP_ASSERT (passStage == PassStage::filtering);
#if TAVRIX_DSP_ASSERTIONS
    passStage = PassStage::ended;
#endif

    DelayLineDamped* const damped[4] = { lines[0].line.get(), lines[1].line.get(), lines[2].line.get(), lines[3].line.get() };
    float* const outs[4] = { lineOut[0].data, lineOut[1].data, lineOut[2].data, lineOut[3].data };
    DelayLineDamped::finishLoopFilters (damped, outs, (std::uint64_t) n, dampingMixPercent);

    // mixMatrix overwrites lineOut with the scaled outputs, so the copies to left and right below
    // take the mixed signal rather than the raw line reads.
    mixMatrix (n);

    float* const blocks[4] = { matrixOut[0].data, matrixOut[1].data, matrixOut[2].data, matrixOut[3].data };
    // This goes through the virtual writeLines, so a subclass can process each line's block before
    // it is stored.
    writeLines (blocks, n);

    copy (lineOut[0].data, left, n);
    if (isStereo (right))
        copy (lineOut[1].data, right, n);
}

void Reverb::mixMatrix (int n)
{
    float* const s[4] = { lineOut[0].data, lineOut[1].data, lineOut[2].data, lineOut[3].data };
    float* const m[4] = { matrixOut[0].data, matrixOut[1].data, matrixOut[2].data, matrixOut[3].data };
    const float* const in0 = networkIn[0].data;
    const float* const in1 = networkIn[1].data;
    const float* const gain = feedbackRamp.data;
    const float og = networkOutputGain;

    // One pass, each sample taking the same steps in the same order as a pass
    // per step would; four samples at a time in a vector, the rest one by one.
    const auto mixAt = [&] (int i, auto zero)
    {
        using T = decltype (zero);
        const auto load = [i] (const float* p)
        {
            T v;
            std::memcpy (&v, p + i, sizeof v);
            return v;
        };
        const auto store = [i] (float* p, T v)
        { std::memcpy (p + i, &v, sizeof v); };

        const T g = load (gain);
        const T a = load (in0) + load (s[0]) * g;
        const T b = load (in1) + load (s[1]) * g;
        const T c = load (s[2]) * g;
        const T d = load (s[3]) * g;

        const T sum01 = a + b, difference01 = a - b;
        const T sum23 = c + d, difference23 = c - d;

        // The outputs: left and right take the other pair's share as well.
        store (s[0], a * og + c * og);
        store (s[1], b * og + d * og);
        store (s[2], c * og);
        store (s[3], d * og);

        // The unnormalised 4×4 Hadamard pattern of signs: a = 1 and b = c = d = 0 put 1 into all
        // four lines. The feedback gain alone keeps the loop from growing.
        store (m[0], sum01 + sum23);
        store (m[1], difference01 + difference23);
        store (m[2], sum01 - sum23);
        store (m[3], difference01 - difference23);
    };

    using Four = float __attribute__ ((vector_size (16)));
    int i = 0;
    // Groups of four samples go through the vector type, and the remaining zero to three samples
    // go through the same lambda as plain floats.
    for (; i + 4 <= n; i += 4)
        mixAt (i, Four {});
    for (; i < n; ++i)
        mixAt (i, 0.0f);
}

void Reverb::writeLines (float* const (&blocks)[4], int n)
{
    // By default each mixed block goes straight into its line.
    for (std::uint64_t k = 0; k < 4; ++k)
        writeLine (k, blocks[k], n);
}
} // namespace TavrixDSP
