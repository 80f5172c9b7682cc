// The kernel's output for a few fixed signals, stored when the engine was known
// to match its model, so that speed work cannot change what the reverb sounds
// like unnoticed. Both vector paths (baseline SSE2 and AVX2 where the machine
// has it) must reproduce the stored samples bit for bit.
//
// To store a new fixture after a deliberate change of the sound, run the test
// with TAVRIX_WRITE_KERNEL_FIXTURES=1 and commit the files it writes.

#include "CpuDispatch.h"
#include "KernelHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace
{
using Index = TavrixReverbParameterList::Index;

struct FixtureCase
{
    const char* name;
    bool noiseInput;
    float shifterMix;
    std::size_t blockSize;
    std::size_t length;
};

// Impulse: the early reflections, the first passes round the loop and the
// settling tail. Noise: the full network with the shifter in the loop, in host
// blocks that split the 64-sample sub-blocks.
const FixtureCase fixtureCases[] = {
    { "impulse-defaults-block64", false, 0.0f, 64, 8192 },
    { "noise-shifter100-block37", true, 100.0f, 37, 4096 },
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
std::vector<float> render (const FixtureCase& c)
{
    auto left = c.noiseInput ? fixedNoise (c.length, 1) : impulse (c.length);
    auto right = c.noiseInput ? fixedNoise (c.length, 2) : impulse (c.length);

    KernelHarness harness;
    harness.jump (Index::freqShifterDryWet, c.shifterMix);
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

struct BaselineForced
{
    explicit BaselineForced (bool force) { CpuDispatch::forceBaseline (force); }
    ~BaselineForced() { CpuDispatch::forceBaseline (false); }
};
} // namespace

TEST (KernelOutputFixture, BothVectorPathsReproduceTheStoredOutput)
{
    for (const auto& c : fixtureCases)
    {
        if (std::getenv ("TAVRIX_WRITE_KERNEL_FIXTURES") != nullptr)
        {
            const BaselineForced baseline (true);
            writeFixture (fixturePath (c), render (c));
        }

        const auto stored = readFixture (fixturePath (c));
        ASSERT_EQ (stored.size(), 2 * c.length) << c.name;

        for (const bool baseline : { true, false })
        {
            const BaselineForced path (baseline);
            const auto rendered = render (c);
            std::size_t mismatches = 0, first = rendered.size();

            for (std::size_t i = 0; i < rendered.size(); ++i)
                if (std::memcmp (&rendered[i], &stored[i], sizeof (float)) != 0 && mismatches++ == 0)
                    first = i;

            EXPECT_EQ (mismatches, 0u) << c.name << (baseline ? " (baseline)" : " (AVX2 where available)")
                                       << ", first at " << first;
        }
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
