#include "FourBiquads.h"

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define TAVRIX_FOUR_BIQUADS_SSE 1
#else
#define TAVRIX_FOUR_BIQUADS_SSE 0
#endif

void runFourBiquads (float* const (&buffers)[4], int n, const BiquadCoefficients (&s)[4], float (&memory)[4][2])
{
    if (n <= 0)
        return;

#if TAVRIX_FOUR_BIQUADS_SSE
    const auto lanes = [&s] (float BiquadCoefficients::*field)
    { return _mm_setr_ps (s[0].*field, s[1].*field, s[2].*field, s[3].*field); };

    const __m128 b0 = lanes (&BiquadCoefficients::b0);
    const __m128 b1 = lanes (&BiquadCoefficients::b1);
    const __m128 b2 = lanes (&BiquadCoefficients::b2);
    const __m128 a1 = lanes (&BiquadCoefficients::a1);
    const __m128 a2 = lanes (&BiquadCoefficients::a2);
    __m128 z1 = _mm_setr_ps (memory[0][0], memory[1][0], memory[2][0], memory[3][0]);
    __m128 z2 = _mm_setr_ps (memory[0][1], memory[1][1], memory[2][1], memory[3][1]);

    float* const p0 = buffers[0];
    float* const p1 = buffers[1];
    float* const p2 = buffers[2];
    float* const p3 = buffers[3];

    for (int i = 0; i < n; ++i)
    {
        const __m128 x = _mm_setr_ps (p0[i], p1[i], p2[i], p3[i]);
        const __m128 y = _mm_add_ps (_mm_mul_ps (b0, x), z1);
        z1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1, x), _mm_mul_ps (a1, y)), z2);
        z2 = _mm_sub_ps (_mm_mul_ps (b2, x), _mm_mul_ps (a2, y));

        alignas (16) float out[4];
        _mm_store_ps (out, y);
        p0[i] = out[0];
        p1[i] = out[1];
        p2[i] = out[2];
        p3[i] = out[3];
    }

    alignas (16) float z1Lanes[4], z2Lanes[4];
    _mm_store_ps (z1Lanes, z1);
    _mm_store_ps (z2Lanes, z2);
    for (int k = 0; k < 4; ++k)
    {
        memory[k][0] = z1Lanes[k];
        memory[k][1] = z2Lanes[k];
    }
#else
    for (int k = 0; k < 4; ++k)
    {
        const auto& c = s[k];
        float z1 = memory[k][0], z2 = memory[k][1];
        for (int i = 0; i < n; ++i)
        {
            const float x = buffers[k][i];
            const float y = c.b0 * x + z1;
            z1 = c.b1 * x - c.a1 * y + z2;
            z2 = c.b2 * x - c.a2 * y;
            buffers[k][i] = y;
        }
        memory[k][0] = z1;
        memory[k][1] = z2;
    }
#endif
}
