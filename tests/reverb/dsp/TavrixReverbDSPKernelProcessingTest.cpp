/*
 * Drives the whole kernel through KernelHarness, as a host would, across host block sizes,
 * dispatch paths, channel counts and threads. It checks that sub-block alignment leaves output
 * unchanged and that processing allocates nothing after the first block. It also checks mono
 * buses, parameter ramps, the input filter's type, line lengths against room size and modulation,
 * clearing on randomise, random value ranges, extreme settings, and parameter changes from another
 * thread. Renders are compared with each other or with levels, not with stored samples, because
 * the noise comes from the standard library's generator.
 */
#include "AllocationCounter.h"
#include "CpuDispatch.h"
#include "KernelHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace
{
using Index = TavrixReverbParameterList::Index;
constexpr double rate = 48000.0;

std::vector<float> noise (std::size_t length, float amplitude, unsigned int seed)
{
    // std::srand reseeds the process-wide generator, so one seed repeats its signal within a
    // build. The values depend on the standard library in use.
    std::srand (seed);
    std::vector<float> signal (length);

    for (auto& x : signal)
        x = amplitude * (2.0f * (float) std::rand() / (float) RAND_MAX - 1.0f);

    return signal;
}

std::pair<std::vector<float>, std::vector<float>> renderNoise (std::size_t blockSize, float duckingThreshold = -10.0f)
{
    // 48000 samples is one second at the default rate. Seeds 3 and 4 keep the two channels
    // different.
    auto left = noise (48000, 0.5f, 3), right = noise (48000, 0.5f, 4);
    KernelHarness harness;
    // The threshold defaults to −10 dB so that ducking acts. Callers pass 0 dB to turn it off.
    harness.jump (Index::duckingThreshold, duckingThreshold);
    harness.render (left, right, blockSize);
    return { left, right };
}
} // namespace

TEST (TavrixReverbDSPKernelProcessing, SameOutputForHostBlocksAlignedToSubBlocks)
{
    // Blocks of 64, 512 and 4096 samples all start sub-blocks at multiples of 64. Their output
    // must therefore match to the bit, which is what vector == checks.
    const auto reference = renderNoise (64);

    for (const std::size_t blockSize : { 512u, 4096u })
    {
        const auto other = renderNoise (blockSize);
        EXPECT_EQ (other.first, reference.first) << blockSize;
        EXPECT_EQ (other.second, reference.second) << blockSize;
    }

    // Other block sizes move the sub-block boundaries (modulation, settings and the
    // ducker's detector change per sub-block), so with ducking off only the level is the same.
    for (const std::size_t blockSize : { 1u, 37u })
    {
        const auto other = renderNoise (blockSize, 0.0f);
        // The reference is rendered with ducking off, matching the case it is compared with.
        const auto unduckedReference = renderNoise (64, 0.0f);
        for (const std::size_t start : { 0u, 12000u, 24000u, 36000u })
        {
            // The signal is cut into four windows of 12000 samples (0.25 s each). Each window's
            // level must agree within 0.1 dB.
            EXPECT_NEAR (rmsDb (other.first, start, 12000), rmsDb (unduckedReference.first, start, 12000), 0.1f) << blockSize;
            EXPECT_NEAR (rmsDb (other.second, start, 12000), rmsDb (unduckedReference.second, start, 12000), 0.1f) << blockSize;
        }
    }
}

TEST (TavrixReverbDSPKernelProcessing, ProcessAllocatesNothingAfterTheFirstBlock)
{
    KernelHarness harness;
    auto left = noise (4096, 0.5f, 5), right = left;
    // This first 4096-sample block lets the kernel set up whatever it needs. Allocations are
    // counted only after it.
    harness.render (left, right, 4096);

    const AllocationCounter counter;
    harness.set (Index::roomSize, 80.0f);
    harness.set (Index::inputFilterType, 1.0f);
    harness.set (Index::freeze, 1.0f);
    // The shifter mixed in and a moving dry/wet take the per-sample paths.
    harness.set (Index::freqShifterDryWet, 60.0f);
    harness.set (Index::effectDryWet, 30.0f);
    // A reset requested here is carried out inside the counted renders.
    harness.kernel->resetRequested = true;

    // Every dispatch path is held in turn. The uneven block sizes (100, 1, 37) split sub-blocks.
    for (const auto path : { CpuDispatch::Path::avx2, CpuDispatch::Path::baseline, CpuDispatch::Path::portable })
    {
        const CpuDispatch::ScopedHold hold (path);
        for (const std::size_t blockSize : { 4096u, 100u, 1u, 37u })
            harness.render (left, right, blockSize);
    }

    EXPECT_EQ (counter.count(), 0);
}

TEST (TavrixReverbDSPKernelProcessing, MonoWritesChannelZeroOnly)
{
    // A mono kernel at 44.1 kHz. 8820 samples is 0.2 s.
    KernelHarness harness (44100.0, 1);
    auto mono = noise (8820, 0.5f, 6);
    const auto input = mono;
    // The second channel's buffer is filled with 0.25 and passed as both input and output, so any
    // write to it shows.
    std::vector<float> untouched (8820, 0.25f);
    // Input and output point at the same buffers, so processing runs in place.
    float* inputs[2] = { mono.data(), untouched.data() };
    float* outputs[2] = { mono.data(), untouched.data() };
    harness.kernel->inputBuses = { inputs };
    harness.kernel->outputBuses = { outputs };
    harness.kernel->process (8820, 0, 0);

    EXPECT_NE (mono, input);
    EXPECT_TRUE (std::all_of (untouched.begin(), untouched.end(), [] (float x)
                              { return x == 0.25f; }));
    // Measures the second half of the output, samples 4410 to 8819.
    EXPECT_GT (rmsDb (mono, 4410, 4410), -30.0f);
}

TEST (TavrixReverbDSPKernelProcessing, ParameterChangeRampsAcrossTheBlock)
{
    KernelHarness harness;
    auto& kernel = *harness.kernel;
    auto left = std::vector<float> (512, 0.0f), right = left;
    harness.render (left, right, 512);

    harness.set (Index::effectDryWet, 0.0f);
    // Dry/wet moves from 50 to 0. The ramp takes 959 steps of 50/959 ≈ 0.0521 each, so sample 511
    // is at about 23.36.
    harness.render (left, right, 512);
    const float* mix = kernel.getBufferAt (Index::effectDryWet, 0);
    const float step = 50.0f / 959.0f;
    EXPECT_NEAR (mix[0], 50.0f, 1e-3f);
    EXPECT_NEAR (mix[255], 50.0f - 255.0f * step, 1e-3f);
    EXPECT_NEAR (mix[511], 50.0f - 511.0f * step, 1e-3f);

    harness.render (left, right, 512);
    // Sample 447 of the second block is ramp step 512 + 447 = 959, where the ramp reaches 0. It
    // then holds 0 to the end of the block.
    EXPECT_NEAR (kernel.getBufferAt (Index::effectDryWet, 0)[447], 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ (kernel.getBufferAt (Index::effectDryWet, 0)[511], 0.0f);
}

TEST (TavrixReverbDSPKernelProcessing, InputFilterTypeChoosesHighPassOrShelf)
{
    // Renders a 60 Hz sine fully wet with the filter corner at 2000 Hz. The level is measured over
    // the second half, samples 12000 to 24000.
    auto wetLevel = [] (float type, float gainDb)
    {
        KernelHarness harness;
        harness.jump (Index::effectDryWet, 100.0f);
        harness.jump (Index::inputFilterType, type);
        harness.jump (Index::inputFilterFrequency, 2000.0f);
        harness.jump (Index::inputFilterGain, gainDb);
        auto left = sine (24000, 60.0f, rate), right = left;
        harness.render (left, right, 256);
        // The type is rounded: 1 selects the high-pass and any other value the low shelf.
        EXPECT_EQ (harness.kernel->inputFilter->type, std::lround (type) == 1 ? biquadHighPass : biquadLowShelf);
        return rmsDb (left, 12000, 12000);
    };

    const float flat = wetLevel (0.0f, 0.0f);
    // A 2000 Hz high-pass removes a 60 Hz tone, so it must fall at least 40 dB below the flat
    // shelf. A −12 dB low shelf lowers 60 Hz by about 12 dB.
    EXPECT_LT (wetLevel (1.0f, 0.0f), flat - 40.0f);
    EXPECT_NEAR (wetLevel (0.0f, -12.0f), flat - 12.0f, 1.5f);
}

TEST (TavrixReverbDSPKernelProcessing, LineLengthsFollowRoomSizeAndModulation)
{
    KernelHarness harness;
    auto& kernel = *harness.kernel;
    // With modulation off, every per-sample delay in a sub-block equals the nominal length.
    harness.jump (Index::sizeModulationAmount, 0.0f);
    auto left = std::vector<float> (640, 0.0f), right = left;
    harness.render (left, right, 640);

    const float size = 53.0f / 41.66f;
    EXPECT_NEAR (kernel.reverb->lines[3].delayMs, 109.57f, 0.01f);

    for (int k = 0; k < 4; ++k)
    {
        // Entry 63 is the last sample of the first 64-sample sub-block.
        EXPECT_NEAR (kernel.reverb->lines[(std::size_t) k].delays.data[63], size * TavrixDSP::feedbackLineDelaysMs[(std::size_t) k], 1e-3f);
        EXPECT_NEAR (kernel.reverb->earlyReflections->lines[(std::size_t) k].delays.data[0], size * TavrixDSP::earlyReflectionDelaysMs[(std::size_t) k], 1e-3f);
    }

    harness.jump (Index::sizeModulationAmount, 100.0f);
    harness.jump (Index::roomSize, 0.0f);
    harness.render (left, right, 640);
    const float* delays = kernel.reverb->lines[0].delays.data;
    // Room size 0 gives a scale of 3/41.66. delayMs keeps this nominal value, while modulation
    // moves only the per-sample delays.
    const float nominal = 3.0f / 41.66f * TavrixDSP::feedbackLineDelaysMs[0];
    EXPECT_NEAR (kernel.reverb->lines[0].delayMs, nominal, 1e-3f);
    // At least one of the first 64 per-sample delays must differ from nominal by more than 0.001
    // ms, and none may be negative.
    EXPECT_TRUE (std::any_of (delays, delays + 64, [nominal] (float d)
                              { return std::abs (d - nominal) > 1e-3f; }));
    EXPECT_TRUE (std::all_of (delays, delays + 64, [] (float d)
                              { return d >= 0.0f; }));
}

TEST (TavrixReverbDSPKernelProcessing, ResetClearsTheSignalStillInThePreDelay)
{
    KernelHarness harness;
    harness.jump (Index::effectDryWet, 100.0f);
    harness.jump (Index::preDelay, 100.0f);
    // Puts an impulse into a 100 ms pre-delay that outlasts this 256-sample block.
    auto left = impulse (256), right = std::vector<float> (256, 0.0f);
    harness.render (left, right, 256);

    // The same pre-delay and full wet mix are restored afterwards. An all-zero tail then shows
    // that randomiseParameters cleared the signal still held in the pre-delay and network.
    harness.kernel->randomiseParameters();
    harness.jump (Index::effectDryWet, 100.0f);
    harness.jump (Index::preDelay, 100.0f);
    auto tailLeft = std::vector<float> (24000, 0.0f), tailRight = tailLeft;
    harness.render (tailLeft, tailRight, 256);
    EXPECT_TRUE (std::all_of (tailLeft.begin(), tailLeft.end(), [] (float x)
                              { return x == 0.0f; }));
}

TEST (TavrixReverbDSPKernelProcessing, RandomValuesStayInTheirRanges)
{
    KernelHarness harness;
    auto& kernel = *harness.kernel;
    // The third argument of randomParameterValue is a current value of 7. Room size returns it
    // unchanged, as its 7..7 range shows. Freeze, shifter frequency and shifter mix always come
    // back fixed.
    const struct
    {
        int index;
        float lo, hi;
    } ranges[] = {
        { Index::inputGain, -6, 6 },
        { Index::inputFilterGain, -6, 6 },
        { Index::inputFilterFrequency, 20, 2000 },
        { Index::freeze, 0, 0 },
        { Index::freqShifterFrequency, -100, -100 },
        { Index::freqShifterDryWet, 0, 0 },
        { Index::duckingThreshold, -90, 0 },
        { Index::effectDryWet, 20, 100 },
        { Index::roomSize, 7, 7 },
    };

    int nearZeroThresholds = 0;

    for (int draw = 0; draw < 200; ++draw)
    {
        for (const auto& range : ranges)
        {
            const float value = kernel.randomParameterValue ({}, range.index, 7.0f);
            EXPECT_GE (value, range.lo) << range.index;
            EXPECT_LE (value, range.hi) << range.index;
        }

        // If the threshold is −90 × u^5 with uniform u, it exceeds −45 dB when u^5 < 0.5, which is
        // about 87 % of draws (about 174 of 200). The bound of 150 leaves room for chance.
        nearZeroThresholds += kernel.randomParameterValue ({}, Index::duckingThreshold, 0.0f) > -45.0f ? 1 : 0;
    }

    EXPECT_GT (nearZeroThresholds, 150); // -90 × u^5 leans towards 0 dB

    // randomiseParameters returns each parameter with its new value, and every value must lie
    // within that parameter's min and max.
    for (const auto& [parameter, value] : kernel.randomiseParameters())
    {
        EXPECT_GE (value, parameter->min) << parameter->parameterID;
        EXPECT_LE (value, parameter->max) << parameter->parameterID;
    }
}

TEST (TavrixReverbDSPKernelProcessing, LoudNoiseAtExtremeSettingsStaysFinite)
{
    KernelHarness harness;
    const std::pair<int, float> extremes[] = {
        { Index::inputGain, 12.0f },
        { Index::inputFilterType, 1.0f },
        { Index::inputFilterGain, 24.0f },
        { Index::inputFilterFrequency, 20000.0f },
        { Index::roomSize, 100.0f },
        { Index::reverbTime, 30.0f },
        { Index::hfDamp, 18000.0f },
        { Index::sizeModulationRate, 12.5f },
        { Index::sizeModulationAmount, 100.0f },
        { Index::freqShifterFrequency, 100.0f },
        { Index::freqShifterDryWet, 100.0f },
        { Index::duckingThreshold, -90.0f },
        { Index::effectDryWet, 100.0f },
    };

    for (const auto& [index, value] : extremes)
        harness.set (index, value);

    for (int round = 0; round < 10; ++round)
    {
        // Each round uses new ±8 noise, 18 dB above full scale. The left and right seeds differ by
        // 100.
        auto left = noise (48000, 8.0f, (unsigned int) round), right = noise (48000, 8.0f, (unsigned int) round + 100);
        // Freeze toggles each round: odd rounds are frozen.
        harness.set (Index::freeze, (float) (round % 2));
        // Blocks of 333 samples are not multiples of 64, so sub-blocks split across host blocks.
        harness.render (left, right, 333);
        const auto finite = [] (float x)
        { return std::isfinite (x) && std::abs (x) < 1e4f; };
        ASSERT_TRUE (std::all_of (left.begin(), left.end(), finite)) << round;
        ASSERT_TRUE (std::all_of (right.begin(), right.end(), finite)) << round;
    }
}

TEST (TavrixReverbDSPKernelProcessing, ParameterChangesFromAnotherThreadWhileProcessing)
{
    // The two threads hand off through counters, so that every change falls
    // inside the render loop whatever the scheduler does: change k waits until
    // k + 1 blocks have been rendered, and rendering goes on until the last
    // change is made.
    constexpr int changes = 2000;
    KernelHarness harness;
    std::atomic<int> blocksRendered { 0 }, changesMade { 0 };

    // Change i waits until at least i + 1 blocks exist. For example, change 0 waits for the first
    // block.
    std::thread messageThread ([&]
                               {
        for (int i = 0; i < changes; ++i)
        {
            while (blocksRendered.load() <= i)
                std::this_thread::yield();

            const bool last = i == changes - 1;
            // Room size cycles from 0 to 99, and the last change sets 42. Dry/wet cycles through
            // 0, 50 and 100, and every tenth change requests a reset.
            harness.set (Index::roomSize, last ? 42.0f : (float) (i % 100));
            harness.set (Index::effectDryWet, (float) (i % 3) * 50.0f);
            harness.kernel->resetRequested = (i % 10) == 0;
            changesMade.store (i + 1);
        } });

    const auto block = noise (256, 0.5f, 9);
    bool finite = true;

    // Rendering stops only once all changes are made, so each change lands between blocks of this
    // loop.
    while (changesMade.load() < changes)
    {
        auto left = block, right = block;
        harness.render (left, right, 256);
        finite = finite && allFinite (left) && allFinite (right);
        blocksRendered.fetch_add (1);
    }

    messageThread.join();
    EXPECT_TRUE (finite);
    // The handoff guarantees at least one block per change.
    EXPECT_GE (blocksRendered.load(), changes);

    // The last values win, and the reverb still sounds: noise in, then its tail.
    harness.jump (Index::effectDryWet, 100.0f);
    auto left = noise (8192, 0.5f, 10), right = left;
    // The second half of each channel is silent, so it carries only the reverb's tail.
    std::fill (left.begin() + 4096, left.end(), 0.0f);
    std::fill (right.begin() + 4096, right.end(), 0.0f);
    harness.render (left, right, 4096);
    // The room size buffer's last sample shows the final value, 42, was applied.
    EXPECT_FLOAT_EQ (harness.kernel->getBufferAt (Index::roomSize, 0)[4095], 42.0f);
    EXPECT_TRUE (allFinite (left) && allFinite (right));
    EXPECT_GT (rmsDb (left, 4096, 4096), -30.0f); // measured -15 dB
}
