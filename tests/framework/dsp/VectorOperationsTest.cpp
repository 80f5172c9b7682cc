/*
 * Checks the vector helpers: table interpolation with clamping, sign thresholding, multiply-add
 * and scale-add with and without aliasing, scalar conversions, random ranges, and allocation of a
 * SampleBuffer.
 */
#include "VectorOperations.h"
#include "SampleBuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST (VectorOperations, InterpolateTableClampsAndInterpolates)
{
    const float table[] = { 0.0f, 10.0f, 20.0f, 30.0f };
    // -0.5 clamps to entry 0, 1.5 lies halfway between 10 and 20 to give 15, and 7 clamps to the
    // last entry, 30.
    const float positions[] = { -0.5f, 0.0f, 1.5f, 3.0f, 7.0f };
    float out[5];
    interpolateTable (positions, table, 4, out, 5);
    EXPECT_FLOAT_EQ (out[0], 0.0f);
    EXPECT_FLOAT_EQ (out[1], 0.0f);
    EXPECT_FLOAT_EQ (out[2], 15.0f);
    EXPECT_FLOAT_EQ (out[3], 30.0f);
    EXPECT_FLOAT_EQ (out[4], 30.0f);
}

TEST (VectorOperations, SignLeavesTheThresholdItself)
{
    const float src[] = { 0.2f, 0.7f, 0.5f };
    float out[3];
    // 0.2 is below the threshold and gives -1, 0.7 gives 1, and 0.5, equal to the threshold,
    // passes through unchanged.
    vectorSign (src, 0.5f, 1.0f, out, 3);
    EXPECT_FLOAT_EQ (out[0], -1.0f);
    EXPECT_FLOAT_EQ (out[1], 1.0f);
    EXPECT_FLOAT_EQ (out[2], 0.5f);
}

TEST (VectorOperations, MultiplyAddAndScaleAddInPlaceOrNot)
{
    float a[] = { 1.0f, 2.0f }, b[] = { 3.0f, 4.0f }, c[] = { 0.5f, 0.25f }, out[2];
    // out[1] = 2*4 + 0.25 = 8.25. The second call writes into c, its own addend, and still gives
    // 1*3 + 0.5 = 3.5.
    vectorMultiplyAdd (a, b, c, out, 2);
    EXPECT_FLOAT_EQ (out[1], 8.25f);
    vectorMultiplyAdd (a, b, c, c, 2);
    EXPECT_FLOAT_EQ (c[0], 3.5f);

    float addend[] = { 1.0f, 1.0f };
    // 2*2 + 1 = 5 into a separate output; writing back into addend gives 1*2 + 1 = 3.
    vectorScaleAdd (a, 2.0f, addend, out, 2);
    EXPECT_FLOAT_EQ (out[1], 5.0f);
    vectorScaleAdd (a, 2.0f, addend, addend, 2);
    EXPECT_FLOAT_EQ (addend[0], 3.0f);
}

TEST (VectorOperations, ScalarHelpers)
{
    // Both a very small magnitude and a very large one (2e15) flush to zero, while -0.5 is kept.
    EXPECT_EQ (flushTiny (1e-16f), 0.0f);
    EXPECT_EQ (flushTiny (2e15f), 0.0f);
    EXPECT_EQ (flushTiny (-0.5f), -0.5f);
    // 94 against an offset of 100 is -6 dB, about a gain of 0.501.
    EXPECT_NEAR (offsetDecibelsToGain (100.0f - 6.0f), 0.501f, 0.001f);
    EXPECT_NEAR (frequencyToNote (440.0f), 69.0f, 1e-3f);
    // Zero Hz maps to the fixed floor -1500 rather than minus infinity.
    EXPECT_EQ (frequencyToNote (0.0f), -1500.0f);
    EXPECT_NEAR (noteToFrequency (frequencyToNote (1000.0f)), 1000.0f, 0.05f);
    EXPECT_EQ (clampValue (5.0f, 0.0f, 1.0f), 1.0f);

    float notes[] = { 440.0f, 1000.0f };
    frequencyToNoteInPlace (notes, 2);
    EXPECT_NEAR (notes[0], 69.0f, 1e-3f);
    noteToFrequencyInPlace (notes, 2);
    EXPECT_NEAR (notes[1], 1000.0f, 0.05f);
}

TEST (VectorOperations, RandomStaysInRange)
{
    // Seeds the C runtime generator before the draws.
    std::srand (1);
    for (int i = 0; i < 1000; ++i)
    {
        const float u = randomUnit();
        ASSERT_GE (u, 0.0f);
        ASSERT_LE (u, 1.0f);
        const float r = randomInRange (-3.0f, 5.0f);
        ASSERT_GE (r, -3.0f);
        ASSERT_LE (r, 5.0f);
    }
}

TEST (SampleBuffer, CreatesFourThousandNinetySixFilledSamples)
{
    // Without an argument the buffer is filled with zeros. Freeing it sets data to null.
    auto zeroed = createSampleBuffer();
    auto filled = createSampleBuffer (0.25f);
    ASSERT_EQ (zeroed.size, 4096u);
    EXPECT_EQ (zeroed.data[4095], 0.0f);
    EXPECT_EQ (filled.data[0], 0.25f);
    EXPECT_EQ (filled.data[4095], 0.25f);
    freeSampleBuffer (zeroed);
    freeSampleBuffer (filled);
    EXPECT_EQ (zeroed.data, nullptr);
}
