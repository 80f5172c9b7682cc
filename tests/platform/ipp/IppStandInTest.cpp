#include "IppStandIn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (IppStandIn, SubtractIsSecondMinusFirst)
{
    const float a[] = { 1.0f, 2.0f }, b[] = { 5.0f, 1.0f };
    float out[2];
    ippsSub_32f (a, b, out, 2);
    EXPECT_FLOAT_EQ (out[0], 4.0f);
    EXPECT_FLOAT_EQ (out[1], -1.0f);
}

TEST (IppStandIn, ThresholdOpsAndFracTrunc)
{
    const float src[] = { -2.5f, 0.25f, 3.75f };
    float out[3];

    ippsThreshold_32f (src, out, 3, 0.0f, ippCmpLess);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { 0.0f, 0.25f, 3.75f }));
    ippsThreshold_32f (src, out, 3, 1.0f, ippCmpGreater);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { -2.5f, 0.25f, 1.0f }));

    ippsFrac_32f (src, out, 3);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { -0.5f, 0.25f, 0.75f }));
    ippsTrunc_32f (src, out, 3);
    EXPECT_EQ (std::vector<float> (out, out + 3), (std::vector<float> { -2.0f, 0.0f, 3.0f }));

    float maxAbs = 0.0f;
    ippsMaxAbs_32f (src, 3, &maxAbs);
    EXPECT_FLOAT_EQ (maxAbs, 3.75f);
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
    EXPECT_NEAR (y1[1], 0.2f * x[1] + 0.3f * x[0] + 0.5f * y1[0], 1e-6f);

    float delay[2];
    ippsIIRGetDlyLine_32f (whole, delay);
    IppsIIRState_32f* resumed = nullptr;
    auto* bufferC = ippsMalloc_8u (size);
    ippsIIRInit_BiQuad_32f (&resumed, taps, 1, delay, bufferC);
    float next1 = 0, next2 = 0;
    const float one = 1.0f;
    ippsIIR_32f (&one, &next1, 1, whole);
    ippsIIR_32f (&one, &next2, 1, resumed);
    EXPECT_FLOAT_EQ (next1, next2);

    ippsFree (bufferA);
    ippsFree (bufferB);
    ippsFree (bufferC);
}

TEST (IppStandIn, PowKeepsSignForNegativeBaseCubed)
{
    const float base[] = { -2.0f, 2.0f }, exponent[] = { 3.0f, 0.5f };
    float out[2];
    vectorPow (base, exponent, out, 2);
    EXPECT_FLOAT_EQ (out[0], -8.0f);
    EXPECT_NEAR (out[1], std::sqrt (2.0f), 1e-6f);
}
