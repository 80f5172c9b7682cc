/*
 * Runs two biquad cascades of two sections each per input, and picks one of three ways to do it:
 * an AVX2 routine for two or four inputs, a four-lane SSE form for one to four inputs, or plain
 * per-section loops. The vector forms hold a pair's four sections in one register. Each second
 * section takes its input from the previous step's first-section output, so its results come one
 * sample late. The first and last samples are handled on their own, so the delayed sections
 * neither start on a stale value nor miss the final sample. Section memory enters and leaves
 * through the caller's float[4][2] sets on every call.
 */
#include "BiquadCascadePair.h"

#include "BiquadCascadePairAvx2.h"
#include "CpuDispatch.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
// MSVC defines _M_X64 or _M_AMD64 but not __SSE2__ for x64 targets, where SSE2 is always present.
#define TAVRIX_CASCADE_PAIR_SSE 1
#else
#define TAVRIX_CASCADE_PAIR_SSE 0
#endif

namespace
{
// Transposed direct form II over n samples. x is read before dst[i] is written, so src and dst may
// be the same buffer. The memory lives in locals during the loop and is written back once, so n ≤
// 0 leaves it unchanged.
void runSection (const float* src, float* dst, int n, const BiquadCoefficients& c, float (&z)[2])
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

#if TAVRIX_CASCADE_PAIR_SSE
/** One cascade pair in four lanes: 0 = section 0 and 1 = section 2 (both on the
    input), 2 = section 1 and 3 = section 3 (on lanes 0 and 1 of the previous step). */
struct PairLanes
{
    // z1 and z2 hold the four sections' memory in lane order. y holds the last step's outputs,
    // whose lanes 0 and 1 feed lanes 2 and 3 on the next step.
    __m128 z1, z2, y;

    // Reorders memory from section order into lane order 0, 2, 1, 3. y starts at zero, and the
    // first-sample step in runPairs keeps lanes 2 and 3 from consuming it.
    void load (const float (&memory)[4][2])
    {
        z1 = _mm_setr_ps (memory[0][0], memory[2][0], memory[1][0], memory[3][0]);
        z2 = _mm_setr_ps (memory[0][1], memory[2][1], memory[1][1], memory[3][1]);
        y = _mm_setzero_ps();
    }

    // The inverse of load: lane l goes back to section sectionOfLane[l].
    void store (float (&memory)[4][2]) const
    {
        alignas (16) float z1Lanes[4], z2Lanes[4];
        _mm_store_ps (z1Lanes, z1);
        _mm_store_ps (z2Lanes, z2);
        const int sectionOfLane[4] = { 0, 2, 1, 3 };
        for (int lane = 0; lane < 4; ++lane)
        {
            memory[sectionOfLane[lane]][0] = z1Lanes[lane];
            memory[sectionOfLane[lane]][1] = z2Lanes[lane];
        }
    }
};

struct PairCoefficients
{
    __m128 b0, b1, b2, a1, a2;

    explicit PairCoefficients (const BiquadCoefficients (&s)[4])
    {
        // Gathers one tap of all four sections in lane order, through a pointer to member, so each
        // of the five taps is built the same way.
        const auto lanes = [&s] (float BiquadCoefficients::*field)
        { return _mm_setr_ps (s[0].*field, s[2].*field, s[1].*field, s[3].*field); };
        b0 = lanes (&BiquadCoefficients::b0);
        b1 = lanes (&BiquadCoefficients::b1);
        b2 = lanes (&BiquadCoefficients::b2);
        a1 = lanes (&BiquadCoefficients::a1);
        a2 = lanes (&BiquadCoefficients::a2);
    }

    inline void step (PairLanes& p, float x) const
    {
        // Lanes 0 and 1 take x. Lanes 2 and 3 take y lanes 0 and 1 of the previous step, that is,
        // the outputs of sections 0 and 2 one sample earlier.
        const __m128 in = _mm_shuffle_ps (_mm_set1_ps (x), p.y, _MM_SHUFFLE (1, 0, 0, 0));
        // These are the same three lines as runSection, over four lanes. y must be updated first,
        // because the new z1 and z2 both read the new y.
        p.y = _mm_add_ps (_mm_mul_ps (b0, in), p.z1);
        p.z1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1, in), _mm_mul_ps (a1, p.y)), p.z2);
        p.z2 = _mm_sub_ps (_mm_mul_ps (b2, in), _mm_mul_ps (a2, p.y));
    }
};

inline void storeSecondSections (const PairLanes& p, float* a, float* b)
{
    // Moves lanes 2 and 3 down: lane 2 (section 1) goes to a, lane 3 (section 3) goes to b.
    const __m128 high = _mm_movehl_ps (p.y, p.y);
    _mm_store_ss (a, high);
    _mm_store_ss (b, _mm_shuffle_ps (high, high, _MM_SHUFFLE (1, 1, 1, 1)));
}

/** `Count` cascade pairs in one loop, so that their recursions overlap. */
template <int Count, bool keepOutput>
void runPairs (const float* const* inputs, float* const* outA, float* const* outB, int n, const BiquadCoefficients (&s)[4], float (*memory)[4][2])
{
    const PairCoefficients c (s);
    PairLanes lanes[Count];
    for (int l = 0; l < Count; ++l)
        lanes[l].load (memory[l]);

    // First sample: only the first sections run, the second ones keep their memory.
    for (int l = 0; l < Count; ++l)
    {
        auto& p = lanes[l];
        // On this step, lanes 2 and 3 would filter the zero y left by load, so their memory is put
        // back afterwards. The shuffle takes lanes 0 and 1 from the new z and lanes 2 and 3 from
        // the old.
        const __m128 z1Before = p.z1, z2Before = p.z2;
        c.step (p, inputs[l][0]);
        p.z1 = _mm_shuffle_ps (p.z1, z1Before, _MM_SHUFFLE (3, 2, 1, 0));
        p.z2 = _mm_shuffle_ps (p.z2, z2Before, _MM_SHUFFLE (3, 2, 1, 0));
    }

    // The step at i finishes sample i for the first sections and sample i − 1 for the second ones,
    // hence the writes at i − 1. Because output trails the input read, input may share its buffer
    // with outA.
    for (int i = 1; i < n; ++i)
        for (int l = 0; l < Count; ++l)
        {
            c.step (lanes[l], inputs[l][i]);
            // keepOutput is a template parameter, so this branch costs nothing per sample.
            if (keepOutput)
                storeSecondSections (lanes[l], outA[l] + i - 1, outB[l] + i - 1);
        }

    // Last sample: only the second sections run, the first ones keep their memory.
    for (int l = 0; l < Count; ++l)
    {
        auto& p = lanes[l];
        const __m128 z1Before = p.z1, z2Before = p.z2;
        // The zero input drives only lanes 0 and 1, whose memory is restored afterwards. Lanes 2
        // and 3 consume y from sample n − 1 and give the last output sample. Example with n = 1:
        // the first-sample block runs sections 0 and 2 on input[0], the loop is empty, and this
        // step yields outA[0] and outB[0].
        c.step (p, 0.0f);
        p.z1 = _mm_shuffle_ps (z1Before, p.z1, _MM_SHUFFLE (3, 2, 1, 0));
        p.z2 = _mm_shuffle_ps (z2Before, p.z2, _MM_SHUFFLE (3, 2, 1, 0));
        if (keepOutput)
            storeSecondSections (p, outA[l] + n - 1, outB[l] + n - 1);
        p.store (memory[l]);
    }
}

template <int Count>
void runPairs (const float* const* inputs, float* const* outA, float* const* outB, int n, const BiquadCoefficients (&s)[4], float (*memory)[4][2])
{
    // Chooses the instantiation once per call instead of testing outA on every sample.
    if (outA != nullptr)
        runPairs<Count, true> (inputs, outA, outB, n, s, memory);
    else
        runPairs<Count, false> (inputs, outA, outB, n, s, memory);
}
#endif

/** The two cascades one section after the other, into `outA` and `outB`. */
void runOnePairPlain (const float* input, float* outA, float* outB, int n, const BiquadCoefficients (&s)[4], float (&memory)[4][2])
{
    // outB gets the input first because section 0 overwrites it when input is outA. Both cascades
    // then run in place.
    std::copy (input, input + n, outB);
    runSection (input, outA, n, s[0], memory[0]);
    runSection (outA, outA, n, s[1], memory[1]);
    runSection (outB, outB, n, s[2], memory[2]);
    runSection (outB, outB, n, s[3], memory[3]);
}

/** The portable path, and the reference the vector code matches: each input's
    pair in turn. */
void runPairsPlain (int count, const float* const* inputs, float* const* outA, float* const* outB, int n, const BiquadCoefficients (&s)[4], float (*memory)[4][2])
{
    for (int l = 0; l < count; ++l)
    {
        if (outA != nullptr)
        {
            runOnePairPlain (inputs[l], outA[l], outB[l], n, s, memory[l]);
            continue;
        }

        // Without outputs the cascades still need somewhere to run.
        float a[64], b[64];
        for (int start = 0; start < n; start += 64)
            runOnePairPlain (inputs[l] + start, a, b, std::min (64, n - start), s, memory[l]);
    }
}
} // namespace

void runBiquadCascadePair (const float* input, float* outA, float* outB, int n, const BiquadCoefficients (&s)[4], float (&memory)[4][2])
{
    // A single pair is the count-one case of the batch entry point.
    runBiquadCascadePairs (1, &input, &outA, &outB, n, s, &memory);
}

void runBiquadCascadePairs (int count, const float* const* inputs, float* const* outA, float* const* outB, int n, const BiquadCoefficients (&s)[4], float (*memory)[4][2])
{
    // For n ≤ 0 it returns before any memory is read or written.
    if (n <= 0)
        return;

    [[maybe_unused]] const auto path = CpuDispatch::activePath();

#if TAVRIX_HAS_AVX2_PATHS
    // AVX2 takes inputs two at a time, so it handles only counts 2 and 4. Counts 1 and 3 fall
    // through to SSE even on an AVX2 machine.
    if ((count == 2 || count == 4) && path == CpuDispatch::Path::avx2)
    {
        // Flattens each section to b0, b1, b2, a1, a2, the field order the AVX2 routine indexes by
        // number.
        float taps[4][5];
        for (int k = 0; k < 4; ++k)
        {
            const auto& c = s[k];
            const float values[5] = { c.b0, c.b1, c.b2, c.a1, c.a2 };
            std::copy (values, values + 5, taps[k]);
        }
        return BiquadCascadePairAvx2::run (count, inputs, outA, outB, n, taps, memory);
    }
#endif

#if TAVRIX_CASCADE_PAIR_SSE
    // Any path other than portable uses SSE. A count outside 1 to 4 returns without processing or
    // touching memory.
    if (path != CpuDispatch::Path::portable)
    {
        switch (count)
        {
            case 1:
                return runPairs<1> (inputs, outA, outB, n, s, memory);
            case 2:
                return runPairs<2> (inputs, outA, outB, n, s, memory);
            case 3:
                return runPairs<3> (inputs, outA, outB, n, s, memory);
            case 4:
                return runPairs<4> (inputs, outA, outB, n, s, memory);
            default:
                return;
        }
    }
#endif

    // Reached on the portable path or on builds without SSE. This path handles any count.
    runPairsPlain (count, inputs, outA, outB, n, s, memory);
}
