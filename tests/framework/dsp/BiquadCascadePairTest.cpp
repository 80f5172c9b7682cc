#include "BiquadCascadePair.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
void runOneSection (std::vector<float>& signal, const BiquadCoefficients& c, float (&z)[2])
{
    for (auto& x : signal)
    {
        const float y = c.b0 * x + z[0];
        z[0] = c.b1 * x - c.a1 * y + z[1];
        z[1] = c.b2 * x - c.a2 * y;
        x = y;
    }
}

BiquadCoefficients section (float a1, float a2, float b0, float b1, float b2)
{
    BiquadCoefficients c;
    c.a1 = a1;
    c.a2 = a2;
    c.b0 = b0;
    c.b1 = b1;
    c.b2 = b2;
    return c;
}
} // namespace

TEST (BiquadCascadePair, SameSamplesAndMemoryAsSectionsRunInTurn)
{
    const BiquadCoefficients sections[4] = {
        section (0.02569f, -0.260502f, -0.260502f, 0.02568f, 1.0f),
        section (-1.8685f, 0.870686f, 0.870686f, -1.8685f, 1.0f),
        section (-0.5f, 0.1f, 0.2f, 0.3f, 0.1f),
        section (-0.83774f, 0.06338f, 0.06338f, -0.83774f, 1.0f),
    };

    // Block lengths that hit the first-and-last-sample edges, in place and not,
    // carrying memory from block to block.
    for (const bool inPlace : { false, true })
    {
        float pairMemory[4][2] = { { 0.1f, -0.2f }, { 0.3f, 0.0f }, { -0.4f, 0.5f }, { 0.0f, 0.05f } };
        float turnMemory[4][2];
        std::copy (&pairMemory[0][0], &pairMemory[0][0] + 8, &turnMemory[0][0]);
        unsigned seed = 1;

        for (const int n : { 1, 2, 3, 64, 7, 4096 })
        {
            std::vector<float> input ((size_t) n);
            for (auto& x : input)
                x = (float) ((seed = seed * 1103515245u + 12345u) >> 16 & 0x7fff) / 16384.0f - 1.0f;

            std::vector<float> a = input, b ((size_t) n), expectedA = input, expectedB = input;
            runBiquadCascadePair (inPlace ? a.data() : input.data(), a.data(), b.data(), n, sections, pairMemory);

            runOneSection (expectedA, sections[0], turnMemory[0]);
            runOneSection (expectedA, sections[1], turnMemory[1]);
            runOneSection (expectedB, sections[2], turnMemory[2]);
            runOneSection (expectedB, sections[3], turnMemory[3]);

            ASSERT_EQ (a, expectedA) << "n " << n;
            ASSERT_EQ (b, expectedB) << "n " << n;
            for (int s = 0; s < 4; ++s)
            {
                EXPECT_EQ (pairMemory[s][0], turnMemory[s][0]);
                EXPECT_EQ (pairMemory[s][1], turnMemory[s][1]);
            }
        }
    }
}
