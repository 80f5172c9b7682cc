/*
 * Checks runBiquadCascadePairs against each section run on its own. From one input, sections 0 and
 * 1 in turn must give output A, and sections 2 and 3 must give output B. This holds for every
 * dispatch path, for one or four inputs, in place or not, over blocks that carry filter memory
 * forward. Samples and memory are compared exactly, so every path must match the
 * section-by-section order bit for bit.
 */
#include "BiquadCascadePair.h"
#include "BiquadReference.h"
#include "CpuDispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST (BiquadCascadePair, EveryPathGivesTheSamplesAndMemoryOfSectionsRunInTurn)
{
    const BiquadCoefficients sections[4] = {
        biquadSection (-0.260502f, 0.02568f, 1.0f, 0.02569f, -0.260502f),
        biquadSection (0.870686f, -1.8685f, 1.0f, -1.8685f, 0.870686f),
        biquadSection (0.2f, 0.3f, 0.1f, -0.5f, 0.1f),
        biquadSection (0.06338f, -0.83774f, 1.0f, -0.83774f, 0.06338f),
    };
    constexpr int most = 4;

    // One input and four (the counts the vector paths take in different ways);
    // block lengths that hit the first-and-last-sample edges, in place and not,
    // carrying memory from block to block; last a block that only moves the memory.
    for (const auto path : { CpuDispatch::Path::portable, CpuDispatch::Path::baseline, CpuDispatch::Path::avx2 })
        for (const int count : { 1, most })
            for (const bool inPlace : { false, true })
            {
                const CpuDispatch::ScopedHold hold (path);
                // The name of the path that is active under the hold goes into each failure
                // message.
                const auto* pathName = CpuDispatch::nameOf (CpuDispatch::activePath());
                float pairMemory[most][4][2], turnMemory[most][4][2];
                // Both memories start from the same nonzero values, so the carried state is used
                // from the first sample; for example, input 1, section 2, slot 0 starts at 0.1 × 2
                // + 0.01 = 0.21.
                for (int l = 0; l < most; ++l)
                    for (int s = 0; s < 4; ++s)
                        for (int z = 0; z < 2; ++z)
                            pairMemory[l][s][z] = turnMemory[l][s][z] = 0.1f * (float) (s - z) + 0.01f * (float) l;
                unsigned seed = 1;

                for (const int n : { 1, 2, 3, 64, 7, 4096, 100 })
                {
                    const bool memoryOnly = n == 100;
                    std::vector<float> input[most], a[most], b[most];
                    const float* inputs[most];
                    float *outA[most], *outB[most];

                    for (int l = 0; l < count; ++l)
                    {
                        input[l].resize ((size_t) n);
                        for (auto& x : input[l])
                            x = (float) ((seed = seed * 1103515245u + 12345u) >> 16 & 0x7fff) / 16384.0f - 1.0f;
                        a[l] = input[l];
                        b[l].resize ((size_t) n);
                        // In place, the input pointer is output A's own buffer, yet output B is
                        // still expected to come from the original samples that A overwrites.
                        inputs[l] = inPlace ? a[l].data() : input[l].data();
                        outA[l] = a[l].data();
                        outB[l] = b[l].data();
                    }

                    // The memory-only block passes null outputs, so only pairMemory is expected to
                    // change.
                    runBiquadCascadePairs (count, inputs, memoryOnly ? nullptr : outA, memoryOnly ? nullptr : outB, n, sections, pairMemory);

                    for (int l = 0; l < count; ++l)
                    {
                        auto expectedA = input[l], expectedB = input[l];
                        runSectionByItself (expectedA, sections[0], turnMemory[l][0]);
                        runSectionByItself (expectedA, sections[1], turnMemory[l][1]);
                        runSectionByItself (expectedB, sections[2], turnMemory[l][2]);
                        runSectionByItself (expectedB, sections[3], turnMemory[l][3]);

                        if (! memoryOnly)
                        {
                            ASSERT_EQ (a[l], expectedA) << pathName << " path, count " << count << ", input " << l << ", n " << n;
                            ASSERT_EQ (b[l], expectedB) << pathName << " path, count " << count << ", input " << l << ", n " << n;
                        }
                        for (int s = 0; s < 4; ++s)
                        {
                            EXPECT_EQ (pairMemory[l][s][0], turnMemory[l][s][0]) << pathName << " path, n " << n;
                            EXPECT_EQ (pairMemory[l][s][1], turnMemory[l][s][1]) << pathName << " path, n " << n;
                        }
                    }
                }
            }
}
