#include "BiquadCascadePair.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define TAVRIX_CASCADE_PAIR_SSE 1
#endif

namespace
{
[[maybe_unused]] void runSection (const float* src, float* dst, int n, const BiquadCoefficients& c, float (&z)[2])
{
    float z1 = z[0], z2 = z[1];
    for (int i = 0; i < n; ++i)
    {
        const float x = src[i];
        const float y = c.b0 * x + z1;
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        dst[i] = y;
    }
    z[0] = z1;
    z[1] = z2;
}
} // namespace

void runBiquadCascadePair (const float* input, float* outA, float* outB, int n, const BiquadCoefficients (&s)[4], float (&memory)[4][2])
{
    if (n <= 0)
        return;

#if TAVRIX_CASCADE_PAIR_SSE
    // Lanes: 0 = section 0 and 1 = section 2 (both on the input), 2 = section 1
    // and 3 = section 3 (on lanes 0 and 1 of the previous step).
    const auto lanes = [&s] (float BiquadCoefficients::*field)
    { return _mm_setr_ps (s[0].*field, s[2].*field, s[1].*field, s[3].*field); };

    const __m128 b0 = lanes (&BiquadCoefficients::b0);
    const __m128 b1 = lanes (&BiquadCoefficients::b1);
    const __m128 b2 = lanes (&BiquadCoefficients::b2);
    const __m128 a1 = lanes (&BiquadCoefficients::a1);
    const __m128 a2 = lanes (&BiquadCoefficients::a2);
    __m128 z1 = _mm_setr_ps (memory[0][0], memory[2][0], memory[1][0], memory[3][0]);
    __m128 z2 = _mm_setr_ps (memory[0][1], memory[2][1], memory[1][1], memory[3][1]);
    __m128 y = _mm_setzero_ps();

    const auto step = [&] (float x)
    {
        const __m128 in = _mm_shuffle_ps (_mm_set1_ps (x), y, _MM_SHUFFLE (1, 0, 0, 0));
        y = _mm_add_ps (_mm_mul_ps (b0, in), z1);
        z1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1, in), _mm_mul_ps (a1, y)), z2);
        z2 = _mm_sub_ps (_mm_mul_ps (b2, in), _mm_mul_ps (a2, y));
    };

    const auto storeSecondSections = [&y] (float* a, float* b)
    {
        const __m128 high = _mm_movehl_ps (y, y);
        _mm_store_ss (a, high);
        _mm_store_ss (b, _mm_shuffle_ps (high, high, _MM_SHUFFLE (1, 1, 1, 1)));
    };

    // First sample: only the first sections run, the second ones keep their memory.
    {
        const __m128 z1Before = z1, z2Before = z2;
        step (input[0]);
        z1 = _mm_shuffle_ps (z1, z1Before, _MM_SHUFFLE (3, 2, 1, 0));
        z2 = _mm_shuffle_ps (z2, z2Before, _MM_SHUFFLE (3, 2, 1, 0));
    }

    for (int i = 1; i < n; ++i)
    {
        step (input[i]);
        storeSecondSections (outA + i - 1, outB + i - 1);
    }

    // Last sample: only the second sections run, the first ones keep their memory.
    {
        const __m128 z1Before = z1, z2Before = z2;
        step (0.0f);
        z1 = _mm_shuffle_ps (z1Before, z1, _MM_SHUFFLE (3, 2, 1, 0));
        z2 = _mm_shuffle_ps (z2Before, z2, _MM_SHUFFLE (3, 2, 1, 0));
        storeSecondSections (outA + n - 1, outB + n - 1);
    }

    alignas (16) float z1Lanes[4], z2Lanes[4];
    _mm_store_ps (z1Lanes, z1);
    _mm_store_ps (z2Lanes, z2);
    const int sectionOfLane[4] = { 0, 2, 1, 3 };
    for (int lane = 0; lane < 4; ++lane)
    {
        memory[sectionOfLane[lane]][0] = z1Lanes[lane];
        memory[sectionOfLane[lane]][1] = z2Lanes[lane];
    }
#else
    std::copy (input, input + n, outB);
    runSection (input, outA, n, s[0], memory[0]);
    runSection (outA, outA, n, s[1], memory[1]);
    runSection (outB, outB, n, s[2], memory[2]);
    runSection (outB, outB, n, s[3], memory[3]);
#endif
}
