/*
 * Tests ParameterSmoother, which writes a block of values into its own buffer on each render call,
 * ramping linearly toward the last target set. setTarget takes a value, a ramp length in samples
 * and a rounding flag. render returns whether it refilled the buffer.
 */
#include "ParameterSmoother.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (ParameterSmoother, RampsLinearlyThenHoldsTheTarget)
{
    ParameterSmoother smoother;
    // From a start of 0, a 100-sample ramp to 1 steps by 0.01 per sample, so block[i] is 0.01 * i
    // until sample 100.
    smoother.setTarget (1.0f, 100, false);
    ASSERT_TRUE (smoother.render (128));

    const float* block = smoother.getBuffer();

    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR (block[i], 0.01f * (float) i, 1e-5f) << i;

    for (int i = 100; i < 128; ++i)
        EXPECT_FLOAT_EQ (block[i], 1.0f) << i;

    EXPECT_EQ (smoother.getRemaining(), 0u);
}

TEST (ParameterSmoother, RampAcrossBlocksEndsInsideTheSecond)
{
    ParameterSmoother smoother;
    smoother.setTarget (1.0f, 100, false);
    smoother.render (64);
    // 64 of the 100 ramp samples are used, leaving 36, and the last written value is 63 * 0.01.
    EXPECT_EQ (smoother.getRemaining(), 36u);
    EXPECT_NEAR (smoother.getBuffer()[63], 0.63f, 1e-5f);

    smoother.render (64);
    const float* block = smoother.getBuffer();
    EXPECT_NEAR (block[0], 0.64f, 1e-5f);
    EXPECT_NEAR (block[35], 0.99f, 1e-5f);

    for (int i = 36; i < 64; ++i)
        EXPECT_FLOAT_EQ (block[i], 1.0f) << i;
}

TEST (ParameterSmoother, NewTargetMidRampStartsFromTheValueReached)
{
    ParameterSmoother smoother;
    smoother.setTarget (1.0f, 100, false);
    smoother.render (50);
    // The next sample would have been 0.49 + 0.01 = 0.5, and the new ramp down starts there,
    // halving by sample 50.
    const float reached = smoother.getBuffer()[49] + 0.01f;

    smoother.setTarget (0.0f, 100, false);
    smoother.render (100);
    EXPECT_NEAR (smoother.getBuffer()[0], reached, 1e-5f);
    EXPECT_NEAR (smoother.getBuffer()[50], reached * 0.5f, 1e-5f);
    EXPECT_NEAR (smoother.getBuffer()[99], reached * 0.01f, 1e-5f);
}

TEST (ParameterSmoother, ZeroRampJumpsAndRounding)
{
    ParameterSmoother smoother;
    smoother.setTarget (0.7f, 0, false);
    smoother.render (16);
    EXPECT_FLOAT_EQ (smoother.getBuffer()[0], 0.7f);
    EXPECT_FLOAT_EQ (smoother.getBuffer()[15], 0.7f);

    smoother.setTarget (2.6f, 0, true);
    // With rounding on, a jump to 2.6 stores 3 at once; with a ramp, the raw value keeps 4.4 and
    // only the target after render is the rounded 4.
    EXPECT_FLOAT_EQ (smoother.getRawValue(), 3.0f);
    smoother.render (16);
    EXPECT_FLOAT_EQ (smoother.getBuffer()[0], 3.0f);

    smoother.setTarget (4.4f, 10, true);
    EXPECT_FLOAT_EQ (smoother.getRawValue(), 4.4f);
    smoother.render (16);
    EXPECT_FLOAT_EQ (smoother.getTarget(), 4.0f);
}

TEST (ParameterSmoother, JumpThenRampBeforeRenderingRampsFromTheJump)
{
    ParameterSmoother smoother;
    smoother.setTarget (10.0f, 0, false);
    smoother.setTarget (20.0f, 10, false);
    smoother.render (10);
    EXPECT_FLOAT_EQ (smoother.getBuffer()[0], 10.0f);
    // The ramp starts at the jumped-to 10 and climbs by 1 per sample, reaching 15 at sample 5.
    EXPECT_FLOAT_EQ (smoother.getBuffer()[5], 15.0f);

    // A jump requested after a ramp wins.
    smoother.setTarget (30.0f, 10, false);
    smoother.setTarget (5.0f, 0, false);
    smoother.render (4);
    EXPECT_FLOAT_EQ (smoother.getBuffer()[0], 5.0f);
    EXPECT_FLOAT_EQ (smoother.getBuffer()[3], 5.0f);
}

TEST (ParameterSmoother, SettledBlocksAreFilledOncePerLength)
{
    ParameterSmoother smoother;
    smoother.setTarget (0.5f, 0, false);
    EXPECT_TRUE (smoother.render (64));
    // A settled smoother fills its buffer once per block length: the same length again returns
    // false, and a new length refills.
    EXPECT_FALSE (smoother.render (64));
    EXPECT_TRUE (smoother.render (32));
    EXPECT_FALSE (smoother.render (32));
}

TEST (ParameterSmoother, TargetsFromAnotherThreadEndAtTheLatestValue)
{
    ParameterSmoother smoother;
    std::atomic<bool> done { false };

    std::thread writer ([&]
                        {
        for (int i = 1; i <= 20000; ++i)
            smoother.setTarget ((float) (i % 100), (std::uint64_t) (i % 3) * 50, false);

        smoother.setTarget (42.0f, 50, false);
        done = true; });

    // Every rendered value stays inside the range any target could give.
    bool inRange = true;

    while (! done)
    {
        smoother.render (64);

        for (int i = 0; i < 64; ++i)
            inRange = inRange && smoother.getBuffer()[i] >= -1e-3f && smoother.getBuffer()[i] <= 99.001f;
    }

    writer.join();
    smoother.render (64);
    // Two renders give 128 samples, more than the final 50-sample ramp, so the last value is 42.
    smoother.render (64);
    EXPECT_TRUE (inRange);
    EXPECT_FLOAT_EQ (smoother.getBuffer()[63], 42.0f);
}
