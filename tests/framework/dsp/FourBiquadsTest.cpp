/*
 * Checks that running four biquads at once gives the same bits as running each one by itself. The
 * first test compares BiquadFilter::processFour with separate process calls over two blocks with
 * moving frequencies. The second runs runFourBiquads and runFourBiquadsTwice on each CPU path,
 * forced by CpuDispatch::ScopedHold, and compares both the output and the section memory with
 * runSectionByItself. noise gives each buffer input that repeats for its seed.
 */
#include "FourBiquads.h"
#include "BiquadFilter.h"
#include "BiquadReference.h"
#include "CpuDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Takes a linear congruential step per sample and scales 15 bits of it to the range from -1 up to
// just under 1, so the same seed always gives the same signal.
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
                // Both filters of a pair get the same type, section count and step, so the two
                // paths differ only in how they are called.
                f->type = k % 2 == 0 ? biquadLowPass : biquadHighPass;
                f->sectionsPerChannel = 2;
                f->sectionsRun = 2;
                f->prepare (1, 48000.0);
                // In the differing round, filters 2 and 3 redesign every 64 samples instead of 16,
                // so the four no longer share chunk boundaries.
                f->blockStep = alike || k < 2 ? 16 : 64;
            }

            frequencies[k].resize (200);
            gains[k].assign (200, -3.0f + (float) k);
            for (size_t i = 0; i < frequencies[k].size(); ++i)
                frequencies[k][i] = 500.0f * (float) (k + 1) + 10.0f * (float) (i / 16);
        }

        // The 37-sample block runs after the 100-sample one on the same filters, so the memory
        // from the first block must carry over.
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

TEST (FourBiquads, EveryPathFiltersEachBufferOnceAsItsOwnRecursionDoes)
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
    // Non-zero starting memory makes any lane that ignores or mixes up its memory show in the
    // output.
    const float startMemory[4][2] = { { 0.1f, 0.2f }, { -0.3f, 0.0f }, { 0.0f, 0.4f }, { 0.5f, -0.5f } };

    // Lane k filters buffer source[k] with its sections and memory: four buffers
    // of their own, and a stereo pair laid out {L, R, L, R} as BiquadFilter runs it.
    const int layouts[2][4] = { { 0, 1, 2, 3 }, { 0, 1, 0, 1 } };

    for (const auto path : { CpuDispatch::Path::portable, CpuDispatch::Path::baseline, CpuDispatch::Path::avx2 })
    {
        // Forces the chosen path for this scope, so each path is tested whatever the machine would
        // select.
        const CpuDispatch::ScopedHold hold (path);

        for (const auto& layout : layouts)
            for (const int n : { 1, 2, 7, 65 })
            {
                // Set 0 runs alone; sets 1 (in the layout) and 2 (four buffers of its own) run together.
                std::vector<float> signals[3][4], expected[3][4];
                float* buffers[3][4];
                BiquadCoefficients coefficients[3][4];
                float memory[3][4][2], expectedMemory[3][4][2];

                for (int set = 0; set < 3; ++set)
                    for (int k = 0; k < 4; ++k)
                    {
                        // In the {0, 1, 0, 1} layout, lanes 2 and 3 point at the same buffers as
                        // lanes 0 and 1, with the same coefficients and memory. The check below
                        // requires each shared buffer to come out as a single pass of its section,
                        // with the memory of both lanes matching that pass.
                        const int source = set == 2 ? k : layout[k];
                        signals[set][k] = expected[set][k] = noise ((size_t) n, (unsigned) (7 * source + n + 100 * set));
                        buffers[set][k] = signals[set][source].data();
                        coefficients[set][k] = sections[source];
                        std::copy (startMemory[source], startMemory[source] + 2, memory[set][k]);
                        std::copy (startMemory[source], startMemory[source] + 2, expectedMemory[set][k]);
                        runSectionByItself (expected[set][k], coefficients[set][k], expectedMemory[set][k]);
                    }

                // Set 0 goes through the single call; sets 1 and 2 share one runFourBiquadsTwice
                // call.
                runFourBiquads (buffers[0], n, coefficients[0], memory[0]);
                runFourBiquadsTwice (buffers[1], coefficients[1], memory[1], buffers[2], coefficients[2], memory[2], n);

                for (int set = 0; set < 3; ++set)
                    for (int k = 0; k < 4; ++k)
                    {
                        const int source = set == 2 ? k : layout[k];
                        EXPECT_EQ (signals[set][source], expected[set][k]) << CpuDispatch::nameOf (CpuDispatch::activePath()) << " path, set " << set << ", lane " << k << ", n " << n;
                        EXPECT_EQ (memory[set][k][0], expectedMemory[set][k][0]);
                        EXPECT_EQ (memory[set][k][1], expectedMemory[set][k][1]);
                    }
            }
    }
}
