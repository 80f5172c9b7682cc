/*
 * Tests the ipps-style routines and vectorPow from IppStandIn.h against hand-worked results. It
 * covers subtract order, threshold direction, fraction and truncation toward zero, and a
 * NaN-skipping maximum magnitude. It also covers biquad state kept across calls and resumed from a
 * delay line, the sign of pow, max and min on empty spans, and a slope ramp.
 */
#include "IppStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

TEST (IppStandIn, SubtractIsSecondMinusFirst)
{
    const float a[] = { 1.0f, 2.0f }, b[] = { 5.0f, 1.0f };
    float out[2];
    // Computes b minus a: 5 - 1 = 4 and 1 - 2 = -1.
    ippsSub_32f (a, b, out, 2);
    EXPECT_FLOAT_EQ (out[0], 4.0f);
    EXPECT_FLOAT_EQ (out[1], -1.0f);
}

TEST (IppStandIn, ThresholdOpsAndFracTrunc)
{
    const float src[] = { -2.5f, 0.25f, 3.75f };
    float out[3];

    // With ippCmpLess only values below the level 0 are raised to it, so -2.5 becomes 0;
    // ippCmpGreater below clamps 3.75 down to 1.
    ippsThreshold_32f (src, out, 3, 0.0f, ippCmpLess);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { 0.0f, 0.25f, 3.75f }));
    ippsThreshold_32f (src, out, 3, 1.0f, ippCmpGreater);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { -2.5f, 0.25f, 1.0f }));

    // The fraction keeps the input's sign, as x minus its truncation: -2.5 gives -0.5, not 0.5.
    ippsFrac_32f (src, out, 3);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { -0.5f, 0.25f, 0.75f }));
    ippsTrunc_32f (src, out, 3);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { -2.0f, 0.0f, 3.0f }));

    float maxAbs = 0.0f;
    ippsMaxAbs_32f (src, 3, &maxAbs);
    EXPECT_FLOAT_EQ (maxAbs, 3.75f);

    // Longer runs (four lanes and a tail): NaN never wins, wherever it lies.
    const float nan = std::nanf ("");
    std::vector<float> run { 0.5f, -7.0f, nan, 2.0f, -0.0f, 6.5f, nan, 1.0f, -3.0f };
    // Lengths 0 to 9 cover the empty span, spans shorter than four and tails. For length 0 the
    // result must be written as 0, since maxAbs still holds 3.75 from above.
    for (size_t length = 0; length <= run.size(); ++length)
    {
        float expected = 0.0f;
        for (size_t i = 0; i < length; ++i)
            expected = std::isnan (run[i]) ? expected : std::max (expected, std::fabs (run[i]));
        ippsMaxAbs_32f (run.data(), (int) length, &maxAbs);
        EXPECT_EQ (maxAbs, expected) << length;
    }
}

TEST (IppStandIn, BiquadCarriesItsDelayLineAcrossCalls)
{
    // One-pole-ish lowpass taps; filtering in two halves must equal one pass.
    const float taps[] = { 0.2f, 0.3f, 0.1f, 1.0f, -0.5f, 0.1f };
    int size = 0;
    ippsIIRGetStateSize_BiQuad_32f (1, &size);
    auto* bufferA = ippsMalloc_8u (size);
    auto* bufferB = ippsMalloc_8u (size);
    IppsIIRState_32f *whole = nullptr, *halves = nullptr;
    // A null delay line starts from zeros, which is why y1[0] is just 0.2 times x[0].
    ippsIIRInit_BiQuad_32f (&whole, taps, 1, nullptr, bufferA);
    ippsIIRInit_BiQuad_32f (&halves, taps, 1, nullptr, bufferB);

    std::vector<float> x (64), y1 (64), y2 (64);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin (0.3f * (float) i);

    ippsIIR_32f (x.data(), y1.data(), 64, whole);
    ippsIIR_32f (x.data(), y2.data(), 32, halves);
    ippsIIR_32f (x.data() + 32, y2.data() + 32, 32, halves);

    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_FLOAT_EQ (y1[i], y2[i]);

    // Direct-form reference for the first samples.
    EXPECT_FLOAT_EQ (y1[0], 0.2f * x[0]);
    // The fifth tap of -0.5 enters as +0.5 times the previous output, so feedback taps are
    // subtracted.
    EXPECT_NEAR (y1[1], 0.2f * x[1] + 0.3f * x[0] + 0.5f * y1[0], 1e-6f);

    float delay[2];
    ippsIIRGetDlyLine_32f (whole, delay);
    IppsIIRState_32f* resumed = nullptr;
    auto* bufferC = ippsMalloc_8u (size);
    // A filter started from whole's saved delay line must give the same next sample as whole
    // itself.
    ippsIIRInit_BiQuad_32f (&resumed, taps, 1, delay, bufferC);
    float next1 = 0, next2 = 0;
    const float one = 1.0f;
    ippsIIR_32f (&one, &next1, 1, whole);
    ippsIIR_32f (&one, &next2, 1, resumed);
    EXPECT_FLOAT_EQ (next1, next2);

    // Freed only after the last ippsIIR_32f call, as each state was initialised in one of these
    // buffers.
    ippsFree (bufferA);
    ippsFree (bufferB);
    ippsFree (bufferC);
}

TEST (IppStandIn, PowKeepsSignForNegativeBaseCubed)
{
    const float base[] = { -2.0f, 2.0f }, exponent[] = { 3.0f, 0.5f };
    float out[2];
    // -2 cubed must come out as -8, keeping the sign; 2 to the 0.5 checks a non-integer exponent.
    vectorPow (base, exponent, out, 2);
    EXPECT_FLOAT_EQ (out[0], -8.0f);
    EXPECT_NEAR (out[1], std::sqrt (2.0f), 1e-6f);
}

TEST (IppStandIn, MaxMinAndSlopeForWaveformPeaks)
{
    const float src[] = { 0.5f, -2.0f, 3.0f, -0.25f };
    // Both start at 7, outside the data, so the first calls are seen to write their results.
    float largest = 7.0f, smallest = 7.0f;

    ippsMax_32f (src, 4, &largest);
    ippsMin_32f (src, 4, &smallest);
    EXPECT_FLOAT_EQ (largest, 3.0f);
    EXPECT_FLOAT_EQ (smallest, -2.0f);

    // An empty span leaves the result untouched.
    ippsMax_32f (src, 0, &largest);
    ippsMin_32f (src, 0, &smallest);
    EXPECT_FLOAT_EQ (largest, 3.0f);
    EXPECT_FLOAT_EQ (smallest, -2.0f);

    // A falling ramp from a large sample position keeps its exact step.
    float ramp[3];
    // Floats near one million are spaced 0.0625 apart, so all three expected values are exact and
    // any drift in the step would show.
    ippsVectorSlope_32f (ramp, 3, 1000000.0, -2.5);
    EXPECT_EQ (std::vector<float> (ramp, ramp + 3), (std::vector<float> { 1000000.0f, 999997.5f, 999995.0f }));
}

TEST (IppStandIn, FracAndTruncMatchTheLibraryBitForBit)
{
    // Long enough for the four-wide path and a scalar tail; the edges where a
    // fast truncation goes wrong: signed zeros, halves, the 2^23 and 2^31
    // borders, infinities and NaN.
    const float inf = INFINITY;
    const std::vector<float> src = { -0.0f, 0.0f, -0.5f, 0.5f, -1.0f, 1.999999f, 8388607.5f, -8388607.5f, 8388608.0f, -8388609.0f, 2147483648.0f, -3.0e9f, 1.0e30f, inf, -inf, NAN, -1.0e-30f, 123.456f, -7.75f };
    const auto n = (int) src.size();
    std::vector<float> frac (src.size()), trunc (src.size());
    ippsFrac_32f (src.data(), frac.data(), n);
    ippsTrunc_32f (src.data(), trunc.data(), n);

    // Compares bit patterns, so 0.0 and -0.0 differ, while any two NaNs count as equal. For -0.0
    // the expected fraction is -0.0 minus -0.0, which is +0.0.
    const auto sameBits = [] (float a, float b)
    { return std::memcmp (&a, &b, sizeof (float)) == 0 || (std::isnan (a) && std::isnan (b)); };

    for (int i = 0; i < n; ++i)
    {
        EXPECT_PRED2 (sameBits, trunc[(size_t) i], std::trunc (src[(size_t) i])) << "at " << src[(size_t) i];
        EXPECT_PRED2 (sameBits, frac[(size_t) i], src[(size_t) i] - std::trunc (src[(size_t) i])) << "at " << src[(size_t) i];
    }
}
