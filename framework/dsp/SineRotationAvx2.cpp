// Built with AVX2 and without FMA contraction (see CMakeLists.txt). Unaligned
// loads and stores only: MinGW cannot align the stack to 32 bytes.

#include "SineRotationAvx2.h"

#include <immintrin.h>

void SineRotationAvx2::render (float* out, int n, double s0, double c0, const double* turnSin, const double* turnCos, const float* scale)
{
    const __m256d s = _mm256_set1_pd (s0), c = _mm256_set1_pd (c0);

    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m256d value = _mm256_sub_pd (_mm256_mul_pd (s, _mm256_loadu_pd (turnSin + i)), _mm256_mul_pd (c, _mm256_loadu_pd (turnCos + i)));
        _mm_storeu_ps (out + i, _mm_mul_ps (_mm256_cvtpd_ps (value), _mm_loadu_ps (scale + i)));
    }

    for (; i < n; ++i)
        out[i] = (float) (s0 * turnSin[i] - c0 * turnCos[i]) * scale[i];
}
