/*
 * Element-wise helpers over caller-owned float buffers, plus scalar conversions between frequency,
 * note, offset decibels and gain. The buffer functions pass whole arrays to the ipps calls where
 * aliasing allows, and fall back to plain loops otherwise. The random helpers draw from
 * RandomGenerator.
 */
#include "VectorOperations.h"

#include "../../platform/ipp/IppStandIn.h"
#include "RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void vectorMultiplyAdd (const float* a, const float* b, const float* c, float* dst, int n)
{
    // The multiply writes dst before c is added. When c is dst, the two passes would add a*b to
    // itself, so this loop reads c[i] before it writes dst[i].
    if (c != dst)
    {
        ippsMul_32f (a, b, dst, n);
        ippsAdd_32f_I (c, dst, n);
        return;
    }

    for (int i = 0; i < n; ++i)
        dst[i] = a[i] * b[i] + c[i];
}

void vectorScaleAdd (const float* src, float k, const float* addend, float* dst, int n)
{
    if (addend != dst)
    {
        ippsMulC_32f (src, k, dst, n);
        ippsAdd_32f_I (addend, dst, n);
        return;
    }

    for (int i = 0; i < n; ++i)
        dst[i] = src[i] * k + addend[i];
}

void interpolateTable (const float* positions, const float* table, std::uint64_t tableSize, float* out, int n)
{
    const auto last = (double) tableSize - 1.0;

    for (int i = 0; i < n; ++i)
    {
        const double p = positions[i];

        // Worked case: p = 2.25 with table[2] = 1 and table[3] = 3 gives 1 + 2 · 0.25 = 1.5. A
        // position at or past the last index returns the last entry.
        if (p < 0.0 || tableSize < 2)
            out[i] = table[0];
        else if (p >= last)
            out[i] = table[tableSize - 1];
        else
        {
            const double index = std::floor (p);
            const auto j = (std::uint64_t) index;
            const double w = p - index;
            out[i] = (float) ((double) table[j] + ((double) table[j + 1] - (double) table[j]) * w);
        }
    }
}

void vectorSign (const float* src, float threshold, float magnitude, float* dst, int n)
{
    ippsThreshold_LTVal_32f (src, dst, n, threshold, -magnitude);
    // For threshold 0 the upper bound is FLT_MIN, so exact zeros keep their value. For a threshold
    // of ordinary size the sum rounds back to the threshold itself.
    ippsThreshold_GTVal_32f_I (dst, n, threshold + 1.1754944e-38f, magnitude);
}

void frequencyToNoteInPlace (float* p, int n)
{
    ippsMulC_32f (p, 0.1223122f, p, n);
    vectorLn (p, p, n);
    ippsMulC_32f (p, 17.31234f, p, n);
}

void noteToFrequencyInPlace (float* p, int n)
{
    ippsMulC_32f (p, 0.0577622652f, p, n);
    vectorExp (p, p, n);
    ippsMulC_32f (p, 8.175799f, p, n);
}

float frequencyToNote (float f) { return f > 0.0f ? 17.31234f * std::log (0.1223122f * f) : -1500.0f; }

float noteToFrequency (float note) { return 8.175799f * std::exp (0.0577622652f * note); }

float offsetDecibelsToGain (float x) { return (float) std::exp (((double) x - 100.0) * 0.11512925464970002); }

float flushTiny (float x)
{
    const float a = std::fabs (x);
    // NaN and infinities fail both tests, so they also become 0.
    return (a > 1e-15f && a < 1e15f) ? x : 0.0f;
}

// When lo exceeds hi the result is lo, and a NaN x passes through unchanged.
float clampValue (float x, float lo, float hi) { return std::max (std::min (x, hi), lo); }

float randomUnit() { return (float) ((double) RandomGenerator::next() / (double) RandomGenerator::maximum); }

float randomInRange (float lo, float hi) { return randomUnit() * (hi - lo) + lo; }
