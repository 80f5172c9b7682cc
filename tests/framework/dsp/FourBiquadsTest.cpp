#include "FourBiquads.h"
#include "BiquadFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
std::vector<float> noise (size_t length, unsigned seed)
{
    std::vector<float> signal (length);
    for (auto& x : signal)
        x = (float) ((seed = seed * 1103515245u + 12345u) >> 16 & 0x7fff) / 16384.0f - 1.0f;
    return signal;
}
} // namespace

TEST (FourBiquads, FourFiltersTogetherGiveWhatFourProcessCallsGive)
{
    // Per-sample frequencies that move mid-block (redesigns at chunk starts), two
    // sections, and a second block carrying the memory; then filters that differ
    // in chunking, which run one after the other.
    for (const bool alike : { true, false })
    {
        BiquadFilter together[4], apart[4];
        std::vector<float> frequencies[4], gains[4];

        for (int k = 0; k < 4; ++k)
        {
            for (auto* f : { &together[k], &apart[k] })
            {
                f->type = k % 2 == 0 ? biquadLowPass : biquadHighPass;
                f->sectionsPerChannel = 2;
                f->sectionsRun = 2;
                f->prepare (1, 48000.0);
                f->blockStep = alike || k < 2 ? 16 : 64;
            }

            frequencies[k].resize (200);
            gains[k].assign (200, -3.0f + (float) k);
            for (size_t i = 0; i < frequencies[k].size(); ++i)
                frequencies[k][i] = 500.0f * (float) (k + 1) + 10.0f * (float) (i / 16);
        }

        for (const size_t length : { (size_t) 100, (size_t) 37 })
        {
            std::vector<float> viaFour[4], viaProcess[4];
            BiquadFilter* filters[4];
            float* buffers[4];
            BiquadFilterParameters params[4];
            const BiquadFilterParameters* paramPointers[4];

            for (int k = 0; k < 4; ++k)
            {
                viaFour[k] = viaProcess[k] = noise (length, (unsigned) (k + 1 + (int) length));
                params[k].frequencyBuffer = frequencies[k].data();
                params[k].useFrequencyBuffer = true;
                params[k].gainBuffer = gains[k].data();
                params[k].useGainBuffer = true;
                filters[k] = &together[k];
                buffers[k] = viaFour[k].data();
                paramPointers[k] = &params[k];
                apart[k].process (viaProcess[k].data(), length, 0, &params[k]);
            }

            BiquadFilter::processFour (filters, buffers, length, paramPointers);

            for (int k = 0; k < 4; ++k)
                EXPECT_EQ (viaFour[k], viaProcess[k]) << "filter " << k << " length " << length << (alike ? " alike" : " differing");
        }
    }
}

TEST (FourBiquads, SectionsMatchTheirOwnRunsIncludingOneSample)
{
    BiquadCoefficients sections[4];
    for (int k = 0; k < 4; ++k)
    {
        sections[k].b0 = 0.2f + 0.1f * (float) k;
        sections[k].b1 = 0.3f;
        sections[k].b2 = 0.1f * (float) k;
        sections[k].a1 = -0.5f + 0.05f * (float) k;
        sections[k].a2 = 0.1f;
    }

    for (const int n : { 1, 2, 65 })
    {
        float memory[4][2] = { { 0.1f, 0.2f }, { -0.3f, 0.0f }, { 0.0f, 0.4f }, { 0.5f, -0.5f } };
        float expectedMemory[4][2];
        std::vector<float> signals[4], expected[4];
        for (int k = 0; k < 4; ++k)
        {
            signals[k] = expected[k] = noise ((size_t) n, (unsigned) (7 * k + n));
            const auto& c = sections[k];
            float z1 = memory[k][0], z2 = memory[k][1];
            for (auto& x : expected[k])
            {
                const float y = c.b0 * x + z1;
                z1 = c.b1 * x - c.a1 * y + z2;
                z2 = c.b2 * x - c.a2 * y;
                x = y;
            }
            expectedMemory[k][0] = z1;
            expectedMemory[k][1] = z2;
        }

        float* const buffers[4] = { signals[0].data(), signals[1].data(), signals[2].data(), signals[3].data() };
        runFourBiquads (buffers, n, sections, memory);

        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (signals[k], expected[k]) << "n " << n;
            EXPECT_EQ (memory[k][0], expectedMemory[k][0]);
            EXPECT_EQ (memory[k][1], expectedMemory[k][1]);
        }
    }
}
