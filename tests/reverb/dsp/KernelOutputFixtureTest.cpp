// The kernel's output for a few fixed signals, stored when the engine was known
// to match its model, so that speed work cannot change what the reverb sounds
// like unnoticed. With the modulation sine computed sample by sample, all three
// code paths (the portable plain loops, the SSE2 baseline, and AVX2 where the
// machine has it) must reproduce the stored samples bit for bit. The kernel's own sine by rotation differs from
// that sine by about one float rounding; the lines' lengths follow it, and the
// difference recirculates through the feedback loop for seconds, so it shows at
// the output as a small relative error: that case is held to a stated tolerance,
// and the three paths must still agree with each other bit for bit.
//
// To store a new fixture after a deliberate change of the sound, run the test
// with TAVRIX_WRITE_KERNEL_FIXTURES=1 and commit the files it writes.

#include "CpuDispatch.h"
#include "KernelHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using Index = TavrixReverbParameterList::Index;
using CpuDispatch::Path;

const Path allPaths[] = { Path::portable, Path::baseline, Path::avx2 };

struct FixtureCase
{
    const char* name;
    bool noiseInput;
    float shifterMix;
    float inputFilterType; // 0: low shelf (flat at the default gain), 1: high-pass
    std::size_t blockSize;
    std::size_t length;
};

// Impulse: the early reflections, the first passes round the loop and the
// settling tail. Noise: the full network with the shifter in the loop, in host
// blocks that split the 64-sample sub-blocks; and with the input filter at work
// (at the defaults its shelf is flat).
const FixtureCase fixtureCases[] = {
    { "impulse-defaults-block64", false, 0.0f, 0.0f, 64, 8192 },
    { "noise-shifter100-block37", true, 100.0f, 0.0f, 37, 4096 },
    { "noise-highpass-block256", true, 0.0f, 1.0f, 256, 4096 },
};

std::string fixturePath (const FixtureCase& c) { return std::string (TAVRIX_KERNEL_FIXTURE_DIR) + "/" + c.name + ".f32"; }

/** A fixed white noise in [-0.5, 0.5) that does not depend on the standard library. */
std::vector<float> fixedNoise (std::size_t length, std::uint32_t seed)
{
    std::vector<float> signal (length);
    for (auto& x : signal)
    {
        seed = seed * 1664525u + 1013904223u;
        x = (float) (seed >> 8) / 16777216.0f - 0.5f;
    }
    return signal;
}

/** Left then right, as the kernel renders them. */
std::vector<float> render (const FixtureCase& c, bool sineByRotation)
{
    auto left = c.noiseInput ? fixedNoise (c.length, 1) : impulse (c.length);
    auto right = c.noiseInput ? fixedNoise (c.length, 2) : impulse (c.length);

    KernelHarness harness;
    harness.kernel->lfo->sineByRotation = sineByRotation;
    harness.jump (Index::freqShifterDryWet, c.shifterMix);
    harness.jump (Index::inputFilterType, c.inputFilterType);
    harness.render (left, right, c.blockSize);

    left.insert (left.end(), right.begin(), right.end());
    return left;
}

std::vector<float> readFixture (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    std::vector<char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
    std::vector<float> samples (bytes.size() / sizeof (float));
    // Stored little-endian, as every platform the plug-in ships on reads it.
    std::memcpy (samples.data(), bytes.data(), samples.size() * sizeof (float));
    return samples;
}

void writeFixture (const std::string& path, const std::vector<float>& samples)
{
    std::ofstream file (path, std::ios::binary);
    file.write (reinterpret_cast<const char*> (samples.data()), (std::streamsize) (samples.size() * sizeof (float)));
}
} // namespace

TEST (KernelOutputFixture, EveryPathReproducesTheStoredOutput)
{
    for (const auto& c : fixtureCases)
    {
        if (std::getenv ("TAVRIX_WRITE_KERNEL_FIXTURES") != nullptr)
        {
            const CpuDispatch::ScopedHold plain (Path::portable);
            writeFixture (fixturePath (c), render (c, false));
        }

        const auto stored = readFixture (fixturePath (c));
        ASSERT_EQ (stored.size(), 2 * c.length) << c.name;

        for (const auto path : allPaths)
        {
            const CpuDispatch::ScopedHold hold (path);
            const auto rendered = render (c, false);
            std::size_t mismatches = 0, first = rendered.size();

            for (std::size_t i = 0; i < rendered.size(); ++i)
                if (std::memcmp (&rendered[i], &stored[i], sizeof (float)) != 0 && mismatches++ == 0)
                    first = i;

            EXPECT_EQ (mismatches, 0u) << c.name << " on the " << CpuDispatch::nameOf (CpuDispatch::activePath())
                                       << " path, first at " << first;
        }
    }
}

TEST (KernelOutputFixture, TheSineByRotationStaysWithinRoundingOfTheStoredOutput)
{
    // Measured: the largest difference is below 1e-4 of the signal's peak over
    // these lengths; 1e-3 leaves room and still catches any change of the sound
    // (a different line length or filter moves samples by whole percent).
    constexpr float tolerance = 1.0e-3f;

    for (const auto& c : fixtureCases)
    {
        const auto stored = readFixture (fixturePath (c));
        ASSERT_EQ (stored.size(), 2 * c.length) << c.name;

        float peak = 0.0f;
        for (const auto x : stored)
            peak = std::max (peak, std::fabs (x));

        std::vector<float> renderedOnPath[std::size (allPaths)];
        for (std::size_t p = 0; p < std::size (allPaths); ++p)
        {
            const CpuDispatch::ScopedHold hold (allPaths[p]);
            renderedOnPath[p] = render (c, true);
        }

        const auto& rendered = renderedOnPath[0];
        for (std::size_t p = 1; p < std::size (allPaths); ++p)
            EXPECT_EQ (std::memcmp (rendered.data(), renderedOnPath[p].data(), rendered.size() * sizeof (float)), 0)
                << c.name << ": the portable and " << CpuDispatch::nameOf (allPaths[p]) << " paths differ";

        float largest = 0.0f;
        for (std::size_t i = 0; i < rendered.size(); ++i)
            largest = std::max (largest, std::fabs (rendered[i] - stored[i]));

        EXPECT_LE (largest, tolerance * peak) << c.name;
    }
}

TEST (KernelOutputFixture, TheFixturesHoldASignal)
{
    // A fixture of silence would pass against a kernel that gives up.
    for (const auto& c : fixtureCases)
    {
        const auto stored = readFixture (fixturePath (c));
        const std::vector<float> left (stored.begin(), stored.begin() + (std::ptrdiff_t) c.length);
        EXPECT_GT (rmsDb (left, c.length / 2, c.length / 2), -60.0f) << c.name;
    }
}
