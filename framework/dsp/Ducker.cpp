#include "Ducker.h"

#include "IppStandIn.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Ducker::Ducker() : meter (std::make_unique<PeakMeter>()) {}

Ducker::~Ducker()
{
    delete[] currentGain;
    freeSampleData (gainBuffer);
}

void Ducker::prepare (int newNumChannels, double newSampleRate)
{
    ProcessBlock::prepare (newNumChannels, newSampleRate);
    meter->prepare (newNumChannels, newSampleRate);

    delete[] currentGain;
    currentGain = new float[(size_t) std::max (newNumChannels, 1)]();
    freeSampleData (gainBuffer);
    gainBuffer = createSampleData();
}

void Ducker::reset()
{
    if (gainBuffer != nullptr)
        ippsZero_32f (gainBuffer, (int) sampleBufferSize);
    if (currentGain != nullptr)
        std::fill (currentGain, currentGain + std::max (numChannels, 1), 0.0f);
}

void Ducker::duck (int channel, const float* detector, float* wet, int n, float thresholdDb, float attackMs, float releaseMs, float ratio)
{
    if (currentGain == nullptr || channel < 0 || channel >= std::max (numChannels, 1) || n <= 0)
        return;

    // The gain buffer holds 4096 samples: a longer block is ducked in pieces.
    const auto capacity = (int) sampleBufferSize;
    for (; n > capacity; n -= capacity, detector += capacity, wet += capacity)
        duck (channel, detector, wet, capacity, thresholdDb, attackMs, releaseMs, ratio);

    float level = 0.0f;
    if (mode == rms)
    {
        float sum = 0.0f;
        for (int i = 0; i < n; ++i)
            sum += std::pow (detector[i], 2.0f);
        level = std::pow (sum / (float) n, 0.5f);
    }
    else if (mode == peak)
    {
        ippsMaxAbs_32f (detector, n, &level);
    }

    applyLevel (channel, level, wet, n, thresholdDb, attackMs, releaseMs, ratio);
}

void Ducker::duckStereo (const float* const (&detectors)[2], float* const (&wets)[2], int n, float thresholdDb, float attackMs, float releaseMs, float ratio)
{
    if (mode != rms || currentGain == nullptr || numChannels < 2 || n <= 0 || n > (int) sampleBufferSize)
    {
        for (int ch = 0; ch < 2; ++ch)
            duck (ch, detectors[ch], wets[ch], n, thresholdDb, attackMs, releaseMs, ratio);
        return;
    }

    // The two sums in one loop, so that their additions overlap; each in its own order.
    const float* __restrict left = detectors[0];
    const float* __restrict right = detectors[1];
    float sumLeft = 0.0f, sumRight = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        sumLeft += std::pow (left[i], 2.0f);
        sumRight += std::pow (right[i], 2.0f);
    }

    applyLevel (0, std::pow (sumLeft / (float) n, 0.5f), wets[0], n, thresholdDb, attackMs, releaseMs, ratio);
    applyLevel (1, std::pow (sumRight / (float) n, 0.5f), wets[1], n, thresholdDb, attackMs, releaseMs, ratio);
}

namespace
{
float clampUnit (float g)
{
    g = g < 0.0f ? 0.0f : g;
    return g > 1.0f ? 1.0f : g;
}

/** The gain (0 .. 1) the ducker heads for at this detector level. */
float targetGain (float level, float threshold, float ratio)
{
    const float quotient = std::max ((level - threshold) / ratio + threshold, 0.001f) / std::max (level, 0.001f);
    const float target = clampValue (quotient, 0.0f, 1.0f);
    // A non-finite detector (or ratio) would otherwise freeze the gain at NaN for good.
    return std::isfinite (target) ? target : 0.0f;
}

/** The squared gains of a ramp from start by step per sample, held to 0 .. 1;
    gives the gain the next block starts from. */
float rampGains (float* __restrict gains, float start, float step, int n)
{
    // Four at a time in a vector with the same steps (the compiler keeps the
    // scalar limits as branches), the rest one by one.
    using Four = float __attribute__ ((vector_size (16)));
    const Four zero {}, one { 1.0f, 1.0f, 1.0f, 1.0f };
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const Four index { (float) i, (float) (i + 1), (float) (i + 2), (float) (i + 3) };
        Four g = start + index * step;
        g = g < zero ? zero : g;
        g = g > one ? one : g;
        const Four squared = g * g;
        std::memcpy (gains + i, &squared, sizeof squared);
    }
    for (; i < n; ++i)
    {
        const float g = clampUnit (start + (float) i * step);
        gains[i] = g * g;
    }

    const float next = clampValue (clampUnit (start + (float) (n - 1) * step) + step, 0.0f, 1.0f);
    return std::isfinite (next) ? next : 0.0f;
}

/** The squared gains for a time of 0: start on the first sample, the target from
    the next on (a ramp would overshoot n times over and swing between silence and
    full gain); gives the target. */
float jumpGains (float* __restrict gains, float start, float target, int n)
{
    gains[0] = clampUnit (start) * clampUnit (start);
    const float held = clampUnit (target) * clampUnit (target);
    for (int i = 1; i < n; ++i)
        gains[i] = held;
    return target;
}

void applyGains (float* __restrict wet, const float* __restrict gains, int n)
{
    for (int i = 0; i < n; ++i)
        wet[i] *= gains[i];
}
} // namespace

void Ducker::applyLevel (int channel, float level, float* wet, int n, float thresholdDb, float attackMs, float releaseMs, float ratio)
{
    // The threshold as a level, worked out again only when it moves.
    const float threshold = thresholdLevel.get (thresholdDb, [] (float db)
                                                { return (float) std::exp ((((double) db + 100.0) - 100.0) * 0.11512925464970002); });
    const float target = targetGain (level, threshold, ratio);

    float& gain = currentGain[channel];
    const float difference = target - gain;
    const float time = difference < 0.0f ? attackMs : releaseMs;

    if (time == 0.0f)
        gain = jumpGains (gainBuffer, gain, target, n);
    else
        gain = rampGains (gainBuffer, gain, difference * (float) (1000.0 / ((double) std::max (time, 0.01f) * sampleRate)), n);

    applyGains (wet, gainBuffer, n);
    meter->process (gainBuffer, (std::uint64_t) n, (std::uint64_t) channel, nullptr);
}
