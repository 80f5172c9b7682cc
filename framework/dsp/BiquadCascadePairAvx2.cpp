// Built with AVX2 and without FMA contraction (see CMakeLists.txt). Unaligned
// loads and stores only: MinGW cannot align the stack to 32 bytes.

#include "BiquadCascadePairAvx2.h"

#include <immintrin.h>

namespace
{
/** Two inputs' cascade pairs, four lanes each: 0 = section 0 and 1 = section 2
    (both on the input), 2 = section 1 and 3 = section 3 (on lanes 0 and 1 of
    the previous step), as in the baseline's four-lane form. */
struct TwoPairs
{
    // Eight lanes: the low four serve input 2g and the high four serve input 2g + 1, each half in
    // the four-lane section order.
    __m256 z1, z2, y;

    void load (const float (&a)[4][2], const float (&b)[4][2])
    {
        // _mm256_setr_ps fills from the lowest lane, so a's sections land in lanes 0 to 3 and b's
        // in lanes 4 to 7.
        z1 = _mm256_setr_ps (a[0][0], a[2][0], a[1][0], a[3][0], b[0][0], b[2][0], b[1][0], b[3][0]);
        z2 = _mm256_setr_ps (a[0][1], a[2][1], a[1][1], a[3][1], b[0][1], b[2][1], b[1][1], b[3][1]);
        y = _mm256_setzero_ps();
    }

    void store (float (&a)[4][2], float (&b)[4][2]) const
    {
        // These stack arrays are unaligned, which is why storeu is used.
        float z1Lanes[8], z2Lanes[8];
        _mm256_storeu_ps (z1Lanes, z1);
        _mm256_storeu_ps (z2Lanes, z2);
        const int sectionOfLane[4] = { 0, 2, 1, 3 };
        for (int lane = 0; lane < 4; ++lane)
        {
            a[sectionOfLane[lane]][0] = z1Lanes[lane];
            a[sectionOfLane[lane]][1] = z2Lanes[lane];
            b[sectionOfLane[lane]][0] = z1Lanes[lane + 4];
            b[sectionOfLane[lane]][1] = z2Lanes[lane + 4];
        }
    }
};

struct Coefficients
{
    __m256 b0, b1, b2, a1, a2;

    explicit Coefficients (const float (&s)[4][5])
    {
        // field 0 to 4 stands for b0, b1, b2, a1, a2, as packed by runBiquadCascadePairs. Both
        // halves get the same taps because every input shares one set of four sections.
        const auto lanes = [&s] (int field)
        { return _mm256_setr_ps (s[0][field], s[2][field], s[1][field], s[3][field], s[0][field], s[2][field], s[1][field], s[3][field]); };
        b0 = lanes (0);
        b1 = lanes (1);
        b2 = lanes (2);
        a1 = lanes (3);
        a2 = lanes (4);
    }

    inline void step (TwoPairs& p, float xa, float xb) const
    {
        // The low half carries sample xa and the high half carries xb. _mm256_shuffle_ps works
        // within each 128-bit half, so lanes 0, 1, 4 and 5 take the new sample, while lanes 2, 3,
        // 6 and 7 take the previous y of lanes 0, 1, 4 and 5.
        const __m256 x = _mm256_setr_m128 (_mm_set1_ps (xa), _mm_set1_ps (xb));
        const __m256 in = _mm256_shuffle_ps (x, p.y, _MM_SHUFFLE (1, 0, 0, 0));
        p.y = _mm256_add_ps (_mm256_mul_ps (b0, in), p.z1);
        p.z1 = _mm256_add_ps (_mm256_sub_ps (_mm256_mul_ps (b1, in), _mm256_mul_ps (a1, p.y)), p.z2);
        p.z2 = _mm256_sub_ps (_mm256_mul_ps (b2, in), _mm256_mul_ps (a2, p.y));
    }
};

inline void storeSecondSections (const TwoPairs& p, float* a0, float* b0, float* a1, float* b1)
{
    // y[2] and y[3] are sections 1 and 3 of the first input; y[6] and y[7] are those of the second
    // input.
    float y[8];
    _mm256_storeu_ps (y, p.y);
    *a0 = y[2];
    *b0 = y[3];
    *a1 = y[6];
    *b1 = y[7];
}

template <int Groups, bool keepOutput>
void runGroups (const float* const* in, float* const* outA, float* const* outB, int n, const float (&s)[4][5], float (*memory)[4][2])
{
    const Coefficients c (s);
    TwoPairs groups[Groups];
    // Group g takes inputs 2g and 2g + 1 together with their memory sets.
    for (int g = 0; g < Groups; ++g)
        groups[g].load (memory[2 * g], memory[2 * g + 1]);

    // First sample: only the first sections run, the second ones keep their memory.
    for (int g = 0; g < Groups; ++g)
    {
        auto& p = groups[g];
        const __m256 z1Before = p.z1, z2Before = p.z2;
        c.step (p, in[2 * g][0], in[2 * g + 1][0]);
        // Mask 0xcc picks lanes 2, 3, 6 and 7 from the second operand, so both inputs' second
        // sections keep their memory after the first sample.
        p.z1 = _mm256_blend_ps (p.z1, z1Before, 0xcc);
        p.z2 = _mm256_blend_ps (p.z2, z2Before, 0xcc);
    }

    for (int i = 1; i < n; ++i)
        for (int g = 0; g < Groups; ++g)
        {
            // Each step completes sample i of the first sections and sample i − 1 of the second
            // ones, hence the writes at i − 1.
            c.step (groups[g], in[2 * g][i], in[2 * g + 1][i]);
            if (keepOutput)
                storeSecondSections (groups[g], outA[2 * g] + i - 1, outB[2 * g] + i - 1, outA[2 * g + 1] + i - 1, outB[2 * g + 1] + i - 1);
        }

    // Last sample: only the second sections run, the first ones keep their memory.
    for (int g = 0; g < Groups; ++g)
    {
        auto& p = groups[g];
        const __m256 z1Before = p.z1, z2Before = p.z2;
        c.step (p, 0.0f, 0.0f);
        // The operands are swapped here: lanes 2, 3, 6 and 7 take the new memory and the first
        // sections keep the old.
        p.z1 = _mm256_blend_ps (z1Before, p.z1, 0xcc);
        p.z2 = _mm256_blend_ps (z2Before, p.z2, 0xcc);
        if (keepOutput)
            storeSecondSections (p, outA[2 * g] + n - 1, outB[2 * g] + n - 1, outA[2 * g + 1] + n - 1, outB[2 * g + 1] + n - 1);
        p.store (memory[2 * g], memory[2 * g + 1]);
    }
}

template <int Groups>
void runGroups (const float* const* in, float* const* outA, float* const* outB, int n, const float (&s)[4][5], float (*memory)[4][2])
{
    // Chooses the instantiation once per call, not once per sample.
    if (outA != nullptr)
        runGroups<Groups, true> (in, outA, outB, n, s, memory);
    else
        runGroups<Groups, false> (in, outA, outB, n, s, memory);
}
} // namespace

void BiquadCascadePairAvx2::run (int count, const float* const* inputs, float* const* outA, float* const* outB, int n, const float (&sections)[4][5], float (*memory)[4][2])
{
    // Counts other than 2 and 4 do nothing; runBiquadCascadePairs calls this only with those two.
    if (count == 4)
        runGroups<2> (inputs, outA, outB, n, sections, memory);
    else if (count == 2)
        runGroups<1> (inputs, outA, outB, n, sections, memory);
}
