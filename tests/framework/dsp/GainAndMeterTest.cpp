/*
 * Checks Gain and PeakMeter against worked decibel values. Gain runs with one block-wide dB
 * setting, then with a per-sample dB buffer. PeakMeter is fed blocks per channel, and its level
 * array is read after each call: first at fixed points, then against a brute-force peak over the
 * last windowLength samples.
 */
#include "Gain.h"
#include "PeakMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

TEST (Gain, ScalesByDecibelsPerBlockOrPerSample)
{
    Gain gain;
    std::vector<float> block (8, 1.0f);
    GainParameters params;
    params.gainDb = -6.0f;
    gain.process (block.data(), block.size(), &params);
    // -6 dB is 10^(-6/20) = 0.501187 as a linear factor, and every sample started at 1, so any
    // index shows the factor.
    EXPECT_NEAR (block[3], 0.501187f, 1e-5);

    std::vector<float> gains = { 0.0f, -6.0f, 6.0f, -20.0f, 12.0f, -120.0f, 0.0f, 0.0f };
    std::vector<float> ones (8, 1.0f);
    params.gainDbBuffer = gains.data();
    // With useBuffer set, each sample takes its own dB value from gainDbBuffer: -120 dB gives 1e-6
    // and +12 dB gives 3.981072.
    params.useBuffer = true;
    gain.process (ones.data(), ones.size(), &params);
    const float expected[] = { 1.0f, 0.501187f, 1.995262f, 0.1f, 3.981072f, 1.0e-6f };
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR (ones[(size_t) i], expected[i], expected[i] * 1e-4f) << i;
}

TEST (PeakMeter, ReadsTheWindowPeakWithOffsetAndFloor)
{
    PeakMeter meter;
    meter.prepare (2, 48000.0);
    EXPECT_EQ (meter.level[0], -120.0f);

    std::vector<float> block (256, 0.0f);
    block[100] = -1.0f;
    meter.process (block.data(), block.size(), 0, nullptr);
    // The meter takes magnitudes, so -1.0 counts as full scale, which reads 100 here.
    EXPECT_NEAR (meter.level[0], 100.0f, 1e-4);

    std::vector<float> half (256, 0.5f);
    meter.process (half.data(), half.size(), 1, nullptr);
    // Channel 1 keeps its own window: 20 * log10(0.5) = -6.0206, so it reads 93.9794.
    EXPECT_NEAR (meter.level[1], 100.0f - 6.0206f, 1e-3);

    // The peak stays inside the 1024-sample window, then falls off its end.
    std::vector<float> silence (700, 0.0f);
    meter.process (silence.data(), silence.size(), 0, nullptr);
    // Channel 0 has seen 256 + 700 = 956 samples, so the peak at index 100 is still among the last
    // 1024.
    EXPECT_NEAR (meter.level[0], 100.0f, 1e-4);
    meter.process (silence.data(), silence.size(), 0, nullptr);
    // After 1656 samples the window covers indexes 632 to 1655, so the peak is gone and silence
    // reads 0 with the offset on.
    EXPECT_EQ (meter.level[0], 0.0f);

    meter.addOffset = false;
    meter.process (silence.data(), silence.size(), 0, nullptr);
    EXPECT_NEAR (meter.level[0], -120.0f, 1e-4);

    // A block longer than the window reports its last window-length step.
    std::vector<float> longBlock (3000, 0.0f);
    longBlock[10] = 1.0f;
    meter.addOffset = true;
    meter.process (longBlock.data(), longBlock.size(), 0, nullptr);
    // The only non-zero sample, at index 10, lies far before the last 1024 of the 3000, so the
    // level reads silence.
    EXPECT_EQ (meter.level[0], 0.0f);

    // Only two channels exist.
    meter.process (block.data(), block.size(), 2, nullptr);
}

TEST (PeakMeter, FollowsTheLastWindowOfSamplesForAnyBlockSizes)
{
    // Brute force: the peak of the last windowLength samples (zeros before the start).
    for (const std::uint64_t windowLength : { (std::uint64_t) 1024, (std::uint64_t) 1000, (std::uint64_t) 37 })
    {
        PeakMeter meter;
        meter.windowLength = windowLength;
        meter.addOffset = false;
        std::vector<float> history;
        std::srand (3);
        const std::uint64_t blockSizes[] = { 64, 1, 37, 500, 1500, 64, 3000, 7 };

        for (int round = 0; round < 3; ++round)
            for (const auto size : blockSizes)
            {
                std::vector<float> block (size);
                for (auto& x : block)
                    x = (float) std::rand() / (float) RAND_MAX * 2.0f - 1.0f;
                block[size / 2] *= (float) (1 + std::rand() % 3); // occasional larger peaks
                history.insert (history.end(), block.begin(), block.end());
                meter.process (block.data(), size, 1, nullptr);

                float expected = 0.0f;
                // This is where the last windowLength samples begin, or 0 while fewer have
                // arrived.
                const auto from = history.size() > windowLength ? history.size() - windowLength : 0;
                for (auto i = from; i < history.size(); ++i)
                    expected = std::max (expected, std::abs (history[i]));
                ASSERT_NEAR (meter.level[1], 20.0f * std::log10 (std::max (expected, 1.0e-6f)), 1e-4) << windowLength << " after " << history.size();
            }
    }
}
