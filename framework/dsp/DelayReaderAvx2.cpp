// Built with AVX2 and without FMA contraction (see CMakeLists.txt). Unaligned
// loads and stores only: MinGW cannot align the stack to 32 bytes.

#include "DelayReaderAvx2.h"

#include <immintrin.h>

// Returns a multiple of eight, at most n: 0 when n is below 8 or when the first group already
// reaches outside the stored samples.
int DelayReaderAvx2::readCubic (const float* delays, float* out, int n, const CubicReadRing& ring)
{
    const float* data = ring.data;
    const __m256 scale = _mm256_set1_ps (ring.toSeconds);
    const __m256 rate = _mm256_set1_ps (ring.sampleRate);
    const __m256 lowest = _mm256_set1_ps (ring.minimumDelay);
    // The upper clamp, length - n, is the same bound clampedDelay uses.
    const __m256 highest = _mm256_set1_ps ((float) (ring.length - n));
    const __m256i wrapBelow = _mm256_set1_epi32 (4);
    const __m256i length = _mm256_set1_epi32 (ring.length);
    const __m256i firstValid = _mm256_set1_epi32 (2);
    const __m256i pastLast = _mm256_set1_epi32 (ring.capacity);
    const __m256i laneOffsets = _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 sixth = _mm256_set1_ps (0.1666667f), minusSixth = _mm256_set1_ps (-0.1666667f);
    const __m256 two = _mm256_set1_ps (2.0f), three = _mm256_set1_ps (3.0f);

    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        // maxps gives the lower bound for NaN as the scalar clamp does.
        const __m256 d = _mm256_min_ps (_mm256_max_ps (_mm256_mul_ps (_mm256_mul_ps (_mm256_loadu_ps (delays + i), scale), rate), lowest), highest);
        // Truncation toward zero, which is the floor whenever minimumDelay is not negative; f then
        // lies in [0, 1).
        const __m256i k = _mm256_cvttps_epi32 (d);
        const __m256 f = _mm256_sub_ps (d, _mm256_cvtepi32_ps (k));

        // Each lane's position is readPos + i + lane - 64 - k, and a result below 4 moves up one
        // ring length. For example, readPos 100, i 0, lane 0 and d 70.25 give k 70, f 0.25 and p
        // -34, which becomes 990 with length 1024.
        __m256i p = _mm256_sub_epi32 (_mm256_add_epi32 (_mm256_set1_epi32 (ring.readPos + i - 64), laneOffsets), k);
        p = _mm256_add_epi32 (p, _mm256_and_si256 (_mm256_cmpgt_epi32 (wrapBelow, p), length));

        const __m256i inside = _mm256_and_si256 (_mm256_cmpgt_epi32 (p, firstValid), _mm256_cmpgt_epi32 (pastLast, p));
        // A lane outside 3 .. capacity - 1 would load data[p - 3] or data[p] out of range, so this
        // group and every group after it is left undone.
        if (_mm256_movemask_epi8 (inside) != -1)
            break;

        int at[8];
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (at), p);

        // Each half-row holds {x3, x2, x1, x0} of one sample; the transpose gives one tap per vector.
        const auto row = [&] (int j)
        { return _mm256_set_m128 (_mm_loadu_ps (data + at[j + 4] - 3), _mm_loadu_ps (data + at[j] - 3)); };
        const __m256 r0 = row (0), r1 = row (1), r2 = row (2), r3 = row (3);
        const __m256 t0 = _mm256_unpacklo_ps (r0, r1), t1 = _mm256_unpacklo_ps (r2, r3);
        const __m256 t2 = _mm256_unpackhi_ps (r0, r1), t3 = _mm256_unpackhi_ps (r2, r3);
        const __m256 x3 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (1, 0, 1, 0));
        const __m256 x2 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (3, 2, 3, 2));
        const __m256 x1 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (1, 0, 1, 0));
        const __m256 x0 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (3, 2, 3, 2));

        // weight is (1 - f) / 6. At f = 0 the result is x1, and at f = 1 the bracket vanishes and
        // it is x2, so the curve passes through data[p - 1] and data[p - 2].
        const __m256 weight = _mm256_add_ps (_mm256_mul_ps (f, minusSixth), sixth);
        const __m256 step = _mm256_sub_ps (x2, x1);
        __m256 sum = _mm256_mul_ps (_mm256_sub_ps (_mm256_sub_ps (x3, x0), _mm256_mul_ps (three, step)), f);
        sum = _mm256_add_ps (sum, _mm256_sub_ps (_mm256_add_ps (_mm256_mul_ps (two, x0), x3), _mm256_mul_ps (three, x1)));
        sum = _mm256_mul_ps (sum, weight);
        _mm256_storeu_ps (out + i, _mm256_add_ps (_mm256_mul_ps (_mm256_sub_ps (step, sum), f), x1));
    }

    return i;
}
