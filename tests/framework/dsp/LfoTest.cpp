#include "Lfo.h"
#include "DspAssert.h"
#include "SignalMeasurement.h"

#include <gtest/gtest.h>

#include <limits>

using namespace signal_measurement;

namespace
{
struct LfoFixture : public ::testing::Test
{
    LfoFixture() { lfo.prepare (4, 48000.0); }

    /** Runs line 0 for n samples at a constant rate and depth; returns the output. */
    std::vector<float> runLine0 (float rateHz, size_t n, float amount = 100.0f)
    {
        std::vector<float> rates (64, rateHz), amounts (64, amount), out (n);
        LfoParameters params;
        params.rates = rates.data();
        params.amounts = amounts.data();
        for (size_t start = 0; start < n; start += 64)
            lfo.process (out.data() + start, std::min<size_t> (64, n - start), 0, params);
        return out;
    }

    Lfo lfo;
};
} // namespace

TEST_F (LfoFixture, PhaseAdvancesByTheRateAndIsBackAfterOnePeriod)
{
    const auto out = runLine0 (1.0f, 48000);
    EXPECT_NEAR (lfo.phase, 0.0f, 1e-3);
    EXPECT_NEAR (out[0], -1.0f, 1e-6); // the sine starts at its minimum
    EXPECT_NEAR (out[12000], 0.0f, 1e-3);
    EXPECT_NEAR (out[24000], 1.0f, 1e-5);
}

TEST_F (LfoFixture, RatesAreLimitedToTheirRange)
{
    struct Case
    {
        float rate, effective;
    };
    const Case cases[] = { { 200.0f, 80.0f }, { 0.0f, 0.01f }, { -5.0f, 0.01f }, { std::numeric_limits<float>::quiet_NaN(), 0.01f }, { 12.5f, 12.5f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        lfo.reset();
        runLine0 (c.rate, 640);
        EXPECT_NEAR (lfo.phase, std::fmod (640.0 * c.effective / 48000.0, 1.0), 1e-5);
    }
}

TEST_F (LfoFixture, ShapesFollowTheirFormulas)
{
    struct Case
    {
        int shape;
        float atQuarter, atThreeEighths, atThreeQuarters;
    };
    const Case cases[] = {
        { Lfo::sine, 0.0f, 0.707107f, 0.0f },
        { Lfo::triangle, 0.0f, 0.5f, 0.0f },
        { Lfo::sawUp, -0.5f, -0.25f, 0.5f },
        { Lfo::sawDown, 0.5f, 0.25f, -0.5f },
        { Lfo::square, 1.0f, 1.0f, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shape);
        lfo.shape = c.shape;
        lfo.reset();
        const auto out = runLine0 (1.0f, 48000);
        EXPECT_NEAR (out[12000], c.atQuarter, 1e-3);
        EXPECT_NEAR (out[18000], c.atThreeEighths, 1e-3);
        EXPECT_NEAR (out[36000], c.atThreeQuarters, 1e-3);
    }
}

TEST_F (LfoFixture, LinesShareLine0sPhaseWithTheirOffsetsAndDepths)
{
    // Lines read phase 0 until line 0 has run: the sine's minimum.
    std::vector<float> early (64, 5.0f);
    std::vector<float> rates (64, 3.0f), full (64, 100.0f), half (64, 50.0f), offsetHalf (64, 0.5f), offsetNone (64, 0.0f);
    LfoParameters params;
    params.rates = rates.data();
    params.amounts = full.data();
    lfo.process (early.data(), 64, 2, params);
    EXPECT_EQ (early[10], -1.0f);

    std::vector<float> line0 (64), line2 (64), line3 (64);
    params.phaseOffsets = offsetNone.data();
    lfo.process (line0.data(), 64, 0, params);
    params.phaseOffsets = offsetHalf.data();
    lfo.process (line2.data(), 64, 2, params);
    params.phaseOffsets = offsetNone.data();
    params.amounts = half.data();
    lfo.process (line3.data(), 64, 3, params);

    for (size_t i = 0; i < 64; ++i)
    {
        EXPECT_NEAR (line2[i], -line0[i], 1e-5) << i;
        EXPECT_NEAR (line3[i], 0.25f * line0[i], 1e-6) << i; // squared depth
    }
}

TEST_F (LfoFixture, ALineThatVouchesForLine0sAmountsGetsLine0sDepthEvenAfterAnotherLine)
{
    // Line 3 works out a depth of its own in between; line 2, reading line 0's
    // amounts, must still get line 0's depth (a full-depth line 2 mirrors line 0).
    std::vector<float> rates (64, 3.0f), full (64, 100.0f), half (64, 50.0f), offsetHalf (64, 0.5f), offsetNone (64, 0.0f);
    std::vector<float> line0 (64), line2 (64), line3 (64);
    LfoParameters params;
    params.rates = rates.data();
    params.amounts = full.data();
    params.phaseOffsets = offsetNone.data();
    lfo.process (line0.data(), 64, 0, params);

    params.amounts = half.data();
    lfo.process (line3.data(), 64, 3, params);

    params.amounts = full.data();
    params.amountsAsLine0 = true;
    params.phaseOffsets = offsetHalf.data();
    lfo.process (line2.data(), 64, 2, params);

    for (size_t i = 0; i < 64; ++i)
    {
        EXPECT_NEAR (line3[i], 0.25f * line0[i], 1e-6) << i;
        EXPECT_NEAR (line2[i], -line0[i], 1e-5) << i;
    }
}

TEST_F (LfoFixture, RandomShapeHoldsDrawnValuesForHalfPeriods)
{
    lfo.shape = Lfo::random;
    const auto out = runLine0 (10.0f, 9600); // two periods: four draws
    EXPECT_GE (out[0], -1.0f);
    EXPECT_LE (out[0], 1.0f);
    int changes = 0;
    for (size_t i = 1; i < out.size(); ++i)
        changes += out[i] != out[i - 1] ? 1 : 0;
    EXPECT_GE (changes, 2);
    EXPECT_LE (changes, 4);
}

TEST_F (LfoFixture, SyncedModeFollowsTheBeatPosition)
{
    lfo.mode = Lfo::synced;
    lfo.transportRunning = true;
    lfo.shape = Lfo::sawUp;
    lfo.beats = 4.0f;
    lfo.beatOffset = 0;
    lfo.hostPosition = 1.0; // a quarter into the four-beat period

    std::vector<float> out (64);
    LfoParameters params;
    lfo.process (out.data(), 64, 0, params);
    EXPECT_NEAR (out[0], -0.5f, 1e-5);
    EXPECT_NEAR (out[63], -0.5f + 2.0f * 63.0f * (2.0f / 48000.0f) / 4.0f, 1e-5);

    // Before the offset the position is negative: it still falls inside one period.
    lfo.beatOffset = 4;
    lfo.process (out.data(), 64, 0, params);
    EXPECT_NEAR (out[0], -0.5f, 1e-4);

    // A period of zero gives silence instead of NaN.
    lfo.beats = 0.0f;
    lfo.process (out.data(), 64, 0, params);
    EXPECT_TRUE (allFinite (out.data(), out.size()));
}

TEST_F (LfoFixture, SmoothingRoundsTheSquareWave)
{
    lfo.shape = Lfo::square;
    lfo.smoothOutput = true;
    const auto out = runLine0 (1.0f, 48000);
    // Right after the edge at half a period the smoothed output is still on its way down.
    EXPECT_GT (out[24010], -0.9f);
    EXPECT_NEAR (out[30000], -1.0f, 1e-3);
}

TEST (LfoSineByRotation, FollowsThePerSampleSineWithinRoundingAndKeepsThePhase)
{
    // Four lines with the reverb's offsets (and one that moves, which takes the
    // per-sample path), blocks that split the rotation's longest block, a rate
    // change midway: each sample within a few float roundings of the sine
    // computed sample by sample, and the shared phase exactly the same.
    Lfo bySample, byRotation;
    byRotation.sineByRotation = true;
    for (auto* lfo : { &bySample, &byRotation })
        lfo->prepare (4, 48000.0);

    std::vector<float> rates (64, 3.7f), amounts (64, 80.0f), moving (64);
    for (size_t i = 0; i < moving.size(); ++i)
        moving[i] = 0.001f * (float) i;

    std::vector<float> offsets[4];
    for (int k = 0; k < 4; ++k)
        offsets[k].assign (64, 0.25f * (float) k);

    float largest = 0.0f;
    const int blocks[] = { 64, 37, 1, 64, 27 };
    for (int round = 0; round < 200; ++round)
    {
        if (round == 100)
            std::fill (rates.begin(), rates.end(), 61.0f);

        const int n = blocks[round % 5];
        for (int k = 0; k < 4; ++k)
        {
            LfoParameters params;
            params.rates = rates.data();
            params.amounts = amounts.data();
            params.phaseOffsets = (k == 3 && round % 2 == 1) ? moving.data() : offsets[k].data();

            float expected[64], actual[64];
            bySample.process (expected, (std::uint64_t) n, (std::uint64_t) k, params);
            byRotation.process (actual, (std::uint64_t) n, (std::uint64_t) k, params);
            for (int i = 0; i < n; ++i)
                largest = std::max (largest, std::fabs (actual[i] - expected[i]));
        }

        ASSERT_EQ (byRotation.phase, bySample.phase) << round;
    }

    EXPECT_LT (largest, 1.0e-6f);
    EXPECT_GT (largest, 0.0f); // the rotation did run
}

TEST (LfoDeathTest, ACallerWhoseWordDoesNotHoldStopsTheProgram)
{
    static_assert (TAVRIX_DSP_ASSERTIONS, "the engine's tests run with its contracts checked");
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    Lfo lfo;
    lfo.prepare (4, 48000.0);
    lfo.sineByRotation = true;
    std::vector<float> rates (64, 3.0f), full (64, 100.0f), half (64, 50.0f), steady (64, 0.25f), moving (64), out (64);
    for (size_t i = 0; i < moving.size(); ++i)
        moving[i] = (float) i / 64.0f;

    LfoParameters params;
    params.rates = rates.data();
    params.amounts = full.data();
    params.phaseOffsets = steady.data();
    params.steadyPhaseOffsets = true;
    params.amountsAsLine0 = true;
    lfo.process (out.data(), 64, 0, params);
    lfo.process (out.data(), 64, 1, params);

    params.amounts = half.data();
    EXPECT_DEATH (lfo.process (out.data(), 64, 2, params), "DSP contract broken: holdsDepthOf");

    params.amounts = full.data();
    params.phaseOffsets = moving.data();
    EXPECT_DEATH (lfo.process (out.data(), 64, 2, params), "DSP contract broken: .*holdsOneValue");
}
