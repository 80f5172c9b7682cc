/*
 * Runs four biquad sections at once, either sample by sample in plain C++ or with SSE registers
 * holding one lane per section. The choice is made at compile time by SSE2 availability and at run
 * time by CpuDispatch::activePath. runFourBiquadsTwice lets an AVX2 routine take whole groups of
 * four samples for both sets, then finishes the rest with two FourLanes. Each path reads memory at
 * the start and writes it back after the last sample.
 */
#include "FourBiquads.h"

#include "CpuDispatch.h"
#include "FourBiquadsAvx2.h"

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#include <xmmintrin.h>
// SSE2 is part of every x86-64 target, so MSVC's x64 macros count as SSE2 even without __SSE2__.
#define TAVRIX_FOUR_BIQUADS_SSE 1
#else
#define TAVRIX_FOUR_BIQUADS_SSE 0
#endif

namespace
{
/** The portable path, and the reference the vector code matches: sample by
    sample, every lane's input read before any lane writes, so that lanes that
    share a buffer (and their coefficients and memory) each filter it once. */
void runPlain (float* const (&buffers)[4], int n, const BiquadCoefficients (&s)[4], float (&memory)[4][2])
{
    // The state lives in locals during the loop, so memory is read once here and written once
    // after the last sample.
    float z1[4], z2[4];
    for (int k = 0; k < 4; ++k)
    {
        z1[k] = memory[k][0];
        z2[k] = memory[k][1];
    }

    for (int i = 0; i < n; ++i)
    {
        float x[4];
        for (int k = 0; k < 4; ++k)
            x[k] = buffers[k][i];

        for (int k = 0; k < 4; ++k)
        {
            const auto& c = s[k];
            // Each lane's output uses only its own coefficients and state; z1 takes the old z2
            // before z2 is overwritten.
            const float y = c.b0 * x[k] + z1[k];
            z1[k] = c.b1 * x[k] - c.a1 * y + z2[k];
            z2[k] = c.b2 * x[k] - c.a2 * y;
            buffers[k][i] = y;
        }
    }

    for (int k = 0; k < 4; ++k)
    {
        memory[k][0] = z1[k];
        memory[k][1] = z2[k];
    }
}

#if TAVRIX_FOUR_BIQUADS_SSE
/** One set's lanes: coefficients, memory and buffers; step runs sample i in place. */
struct FourLanes
{
    __m128 b0, b1, b2, a1, a2, z1, z2;
    float *p0, *p1, *p2, *p3;

    FourLanes (float* const (&buffers)[4], const BiquadCoefficients (&s)[4], const float (&memory)[4][2])
    {
        // Gathers one coefficient field from the four sections into a vector through a pointer to
        // member, lane k from section k.
        const auto lanes = [&s] (float BiquadCoefficients::*field)
        { return _mm_setr_ps (s[0].*field, s[1].*field, s[2].*field, s[3].*field); };

        b0 = lanes (&BiquadCoefficients::b0);
        b1 = lanes (&BiquadCoefficients::b1);
        b2 = lanes (&BiquadCoefficients::b2);
        a1 = lanes (&BiquadCoefficients::a1);
        a2 = lanes (&BiquadCoefficients::a2);
        z1 = _mm_setr_ps (memory[0][0], memory[1][0], memory[2][0], memory[3][0]);
        z2 = _mm_setr_ps (memory[0][1], memory[1][1], memory[2][1], memory[3][1]);
        p0 = buffers[0];
        p1 = buffers[1];
        p2 = buffers[2];
        p3 = buffers[3];
    }

    inline __m128 advance (__m128 x)
    {
        const __m128 y = _mm_add_ps (_mm_mul_ps (b0, x), z1);
        z1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1, x), _mm_mul_ps (a1, y)), z2);
        z2 = _mm_sub_ps (_mm_mul_ps (b2, x), _mm_mul_ps (a2, y));
        return y;
    }

    inline void step (int i)
    {
        alignas (16) float out[4];
        // All four inputs are gathered into the register before any store, so a buffer that
        // repeats is read before it is written.
        _mm_store_ps (out, advance (_mm_setr_ps (p0[i], p1[i], p2[i], p3[i])));
        p0[i] = out[0];
        p1[i] = out[1];
        p2[i] = out[2];
        p3[i] = out[3];
    }

    /** Samples i .. i + 3: four loads and a transpose instead of sixteen lane moves.
        Buffers may repeat (equal lanes write equal values). */
    inline void stepFour (int i)
    {
        __m128 x0 = _mm_loadu_ps (p0 + i), x1 = _mm_loadu_ps (p1 + i), x2 = _mm_loadu_ps (p2 + i), x3 = _mm_loadu_ps (p3 + i);
        // After the transpose, x0 holds sample i of all four buffers, x1 sample i + 1, and so on;
        // the second transpose restores per-buffer rows.
        _MM_TRANSPOSE4_PS (x0, x1, x2, x3);
        x0 = advance (x0);
        x1 = advance (x1);
        x2 = advance (x2);
        x3 = advance (x3);
        _MM_TRANSPOSE4_PS (x0, x1, x2, x3);
        _mm_storeu_ps (p0 + i, x0);
        _mm_storeu_ps (p1 + i, x1);
        _mm_storeu_ps (p2 + i, x2);
        _mm_storeu_ps (p3 + i, x3);
    }

    void store (float (&memory)[4][2]) const
    {
        alignas (16) float z1Lanes[4], z2Lanes[4];
        _mm_store_ps (z1Lanes, z1);
        _mm_store_ps (z2Lanes, z2);
        for (int k = 0; k < 4; ++k)
        {
            memory[k][0] = z1Lanes[k];
            memory[k][1] = z2Lanes[k];
        }
    }
};
#endif
} // namespace

void runFourBiquads (float* const (&buffers)[4], int n, const BiquadCoefficients (&s)[4], float (&memory)[4][2])
{
    // An empty or negative count leaves the buffers and memory untouched.
    if (n <= 0)
        return;

#if TAVRIX_FOUR_BIQUADS_SSE
    // Every non-portable path, AVX2 included, takes the SSE lanes here; only runFourBiquadsTwice
    // has an AVX2 routine.
    if (CpuDispatch::activePath() != CpuDispatch::Path::portable)
    {
        FourLanes lanes (buffers, s, memory);
        int i = 0;
        // Groups of four first, then the up to three samples left over one at a time.
        for (; i + 4 <= n; i += 4)
            lanes.stepFour (i);
        for (; i < n; ++i)
            lanes.step (i);
        lanes.store (memory);
        return;
    }
#endif

    runPlain (buffers, n, s, memory);
}

void runFourBiquadsTwice (float* const (&first)[4],
                          const BiquadCoefficients (&firstSections)[4],
                          float (&firstMemory)[4][2],
                          float* const (&second)[4],
                          const BiquadCoefficients (&secondSections)[4],
                          float (&secondMemory)[4][2],
                          int n)
{
    if (n <= 0)
        return;

#if TAVRIX_FOUR_BIQUADS_SSE
    if (const auto path = CpuDispatch::activePath(); path != CpuDispatch::Path::portable)
    {
        int i = 0;
#if TAVRIX_HAS_AVX2_PATHS
        if (path == CpuDispatch::Path::avx2)
        {
            // Flattens each section to {b0, b1, b2, a1, a2}, the field order bothSets indexes by 0
            // .. 4.
            const auto taps = [] (const BiquadCoefficients (&s)[4], float (&out)[4][5])
            {
                for (int k = 0; k < 4; ++k)
                {
                    out[k][0] = s[k].b0;
                    out[k][1] = s[k].b1;
                    out[k][2] = s[k].b2;
                    out[k][3] = s[k].a1;
                    out[k][4] = s[k].a2;
                }
            };
            float firstTaps[4][5], secondTaps[4][5];
            taps (firstSections, firstTaps);
            taps (secondSections, secondTaps);
            // i becomes the count the AVX2 routine handled, a multiple of four; after it, both
            // memories hold its state.
            i = FourBiquadsAvx2::runTwice (first, firstTaps, firstMemory, second, secondTaps, secondMemory, n);
        }
#endif

        // The rest (all of it on the baseline path) four lanes at a time.
        FourLanes one (first, firstSections, firstMemory), two (second, secondSections, secondMemory);
        // one and two are built after runTwice, so they start from the memory it stored and
        // continue at sample i.
        for (; i + 4 <= n; i += 4)
        {
            one.stepFour (i);
            two.stepFour (i);
        }
        for (; i < n; ++i)
        {
            one.step (i);
            two.step (i);
        }
        one.store (firstMemory);
        two.store (secondMemory);
        return;
    }
#endif

    // Without SSE, each set runs whole on its own; the sets share no buffer, so the order does not
    // change the samples.
    runPlain (first, n, firstSections, firstMemory);
    runPlain (second, n, secondSections, secondMemory);
}
