// Built with AVX2 and without FMA contraction (see CMakeLists.txt). Unaligned
// loads and stores only: MinGW cannot align the stack to 32 bytes.

#include "FourBiquadsAvx2.h"

#include <immintrin.h>

namespace
{
/** Lane k of the first set in element k, of the second in element k + 4. */
__m256 bothSets (const float (&first)[4][5], const float (&second)[4][5], int field)
{
    // field 0 .. 4 picks b0, b1, b2, a1, a2, the order in which runFourBiquadsTwice packs the
    // taps.
    return _mm256_setr_ps (first[0][field], first[1][field], first[2][field], first[3][field], second[0][field], second[1][field], second[2][field], second[3][field]);
}

// which 0 gathers z1 and 1 gathers z2, with the same layout of one set per half.
__m256 bothMemories (const float (&first)[4][2], const float (&second)[4][2], int which)
{
    return _mm256_setr_ps (first[0][which], first[1][which], first[2][which], first[3][which], second[0][which], second[1][which], second[2][which], second[3][which]);
}

/** In each half, rows of four samples become four samples' lane vectors (and back). */
inline void transpose (__m256& r0, __m256& r1, __m256& r2, __m256& r3)
{
    // Unpack and shuffle work inside each 128-bit half, so the first set's four rows and the
    // second set's four rows transpose separately; applying it twice gives the rows back.
    const __m256 t0 = _mm256_unpacklo_ps (r0, r1), t1 = _mm256_unpacklo_ps (r2, r3);
    const __m256 t2 = _mm256_unpackhi_ps (r0, r1), t3 = _mm256_unpackhi_ps (r2, r3);
    r0 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (1, 0, 1, 0));
    r1 = _mm256_shuffle_ps (t0, t1, _MM_SHUFFLE (3, 2, 3, 2));
    r2 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (1, 0, 1, 0));
    r3 = _mm256_shuffle_ps (t2, t3, _MM_SHUFFLE (3, 2, 3, 2));
}
} // namespace

int FourBiquadsAvx2::runTwice (float* const (&first)[4],
                               const float (&firstSections)[4][5],
                               float (&firstMemory)[4][2],
                               float* const (&second)[4],
                               const float (&secondSections)[4][5],
                               float (&secondMemory)[4][2],
                               int n)
{
    const __m256 b0 = bothSets (firstSections, secondSections, 0);
    const __m256 b1 = bothSets (firstSections, secondSections, 1);
    const __m256 b2 = bothSets (firstSections, secondSections, 2);
    const __m256 a1 = bothSets (firstSections, secondSections, 3);
    const __m256 a2 = bothSets (firstSections, secondSections, 4);
    __m256 z1 = bothMemories (firstMemory, secondMemory, 0);
    __m256 z2 = bothMemories (firstMemory, secondMemory, 1);

    const auto advance = [&] (__m256 x)
    {
        // The same operations in the same order as FourLanes::advance, eight lanes wide; without
        // FMA contraction each product is rounded before it is added.
        const __m256 y = _mm256_add_ps (_mm256_mul_ps (b0, x), z1);
        z1 = _mm256_add_ps (_mm256_sub_ps (_mm256_mul_ps (b1, x), _mm256_mul_ps (a1, y)), z2);
        z2 = _mm256_sub_ps (_mm256_mul_ps (b2, x), _mm256_mul_ps (a2, y));
        return y;
    };

    int i = 0;
    // Only whole groups of four samples; the returned i tells the caller where to go on, so n 10
    // returns 8.
    for (; i + 4 <= n; i += 4)
    {
        const auto row = [i, &first, &second] (int k)
        { return _mm256_setr_m128 (_mm_loadu_ps (first[k] + i), _mm_loadu_ps (second[k] + i)); };
        // row k holds samples i .. i + 3 of buffer k of the first set in its low half and of the
        // second set in its high half.
        __m256 x0 = row (0), x1 = row (1), x2 = row (2), x3 = row (3);
        transpose (x0, x1, x2, x3);
        x0 = advance (x0);
        x1 = advance (x1);
        x2 = advance (x2);
        x3 = advance (x3);
        transpose (x0, x1, x2, x3);

        // Buffers may repeat within a set: equal lanes write equal values.
        const auto store = [i, &first, &second] (int k, __m256 r)
        {
            // The low half goes back to the first set's buffer, the high half to the second's.
            _mm_storeu_ps (first[k] + i, _mm256_castps256_ps128 (r));
            _mm_storeu_ps (second[k] + i, _mm256_extractf128_ps (r, 1));
        };
        store (0, x0);
        store (1, x1);
        store (2, x2);
        store (3, x3);
    }

    // State is written back once, after the last group: elements 0 .. 3 to the first set and 4 ..
    // 7 to the second. An n below 4 stores the state unchanged.
    float z1Lanes[8], z2Lanes[8];
    _mm256_storeu_ps (z1Lanes, z1);
    _mm256_storeu_ps (z2Lanes, z2);
    for (int k = 0; k < 4; ++k)
    {
        firstMemory[k][0] = z1Lanes[k];
        firstMemory[k][1] = z2Lanes[k];
        secondMemory[k][0] = z1Lanes[k + 4];
        secondMemory[k][1] = z2Lanes[k + 4];
    }
    return i;
}
