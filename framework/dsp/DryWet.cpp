#include "DryWet.h"

#include "IppStandIn.h"

#include <algorithm>
#include <initializer_list>

namespace TavrixDSP
{
namespace
{
    bool allZeroOrOne (const float* x, int n)
    {
        // Counted rather than stopped at the first miss, so the compiler vectorises it.
        int matches = 0;
        for (int i = 0; i < n; ++i)
            matches += (x[i] == 0.0f) | (x[i] == 1.0f);
        return matches == n;
    }
} // namespace

DryWet::DryWet()
    : mix (createSampleBuffer()),
      dryGain (createSampleBuffer()),
      wetGain (createSampleBuffer()),
      exponent (createSampleBuffer (1.5f))
{
}

DryWet::~DryWet()
{
    for (auto* b : { &mix, &dryGain, &wetGain, &exponent })
        freeSampleBuffer (*b);
}

void DryWet::process (const float* dry, const float* wet, float* out, int n, const float* mixPercent)
{
    // The gain buffers hold 4096 samples: longer blocks run in pieces.
    for (int start = 0; start < n; start += (int) mix.size)
        processChunk (dry + start, wet + start, out + start, std::min (n - start, (int) mix.size), mixPercent + start);
}

bool DryWet::holdsStill (const float* x, int n)
{
    int same = 0; // counted rather than stopped at the first miss, so the compiler vectorises it
    for (int i = 0; i < n; ++i)
        same += x[i] == x[0];
    return same == n;
}

void DryWet::processChunk (const float* dry, const float* wet, float* out, int n, const float* mixPercent)
{
    // A mix that holds still over the block needs its gains worked out once (and
    // not again while the settings stay); the samples are the same as with a gain
    // per sample.
    if (holdsStill (mixPercent, n) && holdsStill (exponent.data, n))
    {
        const auto gains = steadyGains.get ({ mixPercent[0], exponent.data[0], curved, powered }, [this, mixPercent] (const SteadySettings&)
                                            {
                                                computeGains (mixPercent, 1);
                                                return Gains { dryGain.data[0], wetGain.data[0] }; });
        const float d = gains.dry, w = gains.wet;
        for (int i = 0; i < n; ++i)
            out[i] = dry[i] * d + wet[i] * w;
        return;
    }

    computeGains (mixPercent, n);
    float* d = dryGain.data;
    float* w = wetGain.data;
    ippsMul_32f (dry, d, d, n);
    ippsMul_32f (wet, w, w, n);
    ippsAdd_32f (d, w, out, n);
}

void DryWet::computeGains (const float* mixPercent, int n)
{
    float* m = mix.data;
    float* d = dryGain.data;
    float* w = wetGain.data;

    ippsMulC_32f (mixPercent, 0.01f, m, n);
    ippsThreshold_32f_I (m, n, 0.0f, ippCmpLess);
    ippsThreshold_32f_I (m, n, 1.0f, ippCmpGreater);

    if (curved)
    {
        for (int i = 0; i < n; ++i)
        {
            const auto gains = curvedGains (m[i]);
            w[i] = gains.wet;
            d[i] = gains.dry;
        }

        // Gains of exactly 0 or 1 stay as they are under any power; the usual
        // settings (0, 50 and 100 %) skip the power function entirely.
        if (powered)
        {
            if (! allZeroOrOne (w, n))
                vectorPow (w, exponent.data, w, n);
            if (! allZeroOrOne (d, n))
                vectorPow (d, exponent.data, d, n);
        }
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            w[i] = m[i];
            d[i] = 1.0f - m[i];
        }
    }
}
} // namespace TavrixDSP
