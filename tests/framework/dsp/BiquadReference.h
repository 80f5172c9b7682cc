#pragma once

#include "BiquadDesign.h"

#include <vector>

/** One biquad section's recursion on its own, sample by sample, in place: the
    reference the engine's interleaved and vector runs must match bit for bit. */
inline void runSectionByItself (std::vector<float>& signal, const BiquadCoefficients& c, float (&z)[2])
{
    for (auto& x : signal)
    {
        const float y = c.b0 * x + z[0];
        z[0] = c.b1 * x - c.a1 * y + z[1];
        z[1] = c.b2 * x - c.a2 * y;
        x = y;
    }
}
