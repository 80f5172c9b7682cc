// Prints how many seconds of stereo audio the reverb kernel renders per second of
// CPU time (the real-time factor) on one core, for a few sample rates, host block
// sizes and settings. A figure for reading, not a pass/fail check.

#include "OfflineKernelRenderer.h"
#include "TavrixReverbDSPKernel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

namespace
{
using Index = TavrixReverbParameterList::Index;

struct Setting
{
    const char* name;
    std::vector<std::pair<int, float>> values;
};

double measureRealtimeFactor (double sampleRate, std::size_t blockSize, const Setting& setting, double seconds)
{
    TavrixReverbDSPKernel kernel;
    OfflineKernelRenderer renderer (kernel, sampleRate, 2);

    for (const auto& [index, value] : setting.values)
        renderer.setImmediately (index, value);

    const auto length = (std::size_t) (sampleRate * seconds);
    std::mt19937 random (42);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    std::vector<float> sourceLeft (length), sourceRight (length);

    for (std::size_t i = 0; i < length; ++i)
    {
        sourceLeft[i] = noise (random);
        sourceRight[i] = noise (random);
    }

    // One warm-up pass fills the lines, then the timed pass.
    auto left = sourceLeft, right = sourceRight;
    renderer.render (left, right, blockSize);
    left = sourceLeft;
    right = sourceRight;

    // Processor time rather than wall time, so other work on the machine does not count
    // (std::clock is wall time on Windows, where the figure is only as good as the machine is idle).
    const auto start = std::clock();
    renderer.render (left, right, blockSize);
    const double elapsed = (double) (std::clock() - start) / CLOCKS_PER_SEC;
    return seconds / std::max (elapsed, 1e-9);
}
} // namespace

int main (int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof (argv[1]) : 10.0;

    if (! (seconds > 0.0 && seconds <= 600.0))
    {
        std::fprintf (stderr, "usage: %s [seconds of audio per case, 0-600]\n", argv[0]);
        return 2;
    }

    const Setting settings[] = {
        { "default", {} },
        { "busy", { { Index::freqShifterDryWet, 100.0f }, { Index::freqShifterFrequency, 30.0f }, { Index::sizeModulationAmount, 100.0f }, { Index::sizeModulationRate, 12.5f }, { Index::roomSize, 100.0f }, { Index::reverbTime, 30.0f }, { Index::inputFilterType, 1.0f } } },
    };

    std::printf ("TAVRIX Reverb kernel benchmark: stereo noise, %.0f s of audio per case, one core\n", seconds);
    std::printf ("%-8s %8s %6s %14s\n", "setting", "rate", "block", "realtime x");

    double slowestDefault = 1e30;

    for (const auto& setting : settings)
    {
        for (const double rate : { 44100.0, 48000.0 })
        {
            for (const std::size_t block : { 64u, 512u, 4096u })
            {
                const double factor = measureRealtimeFactor (rate, block, setting, seconds);
                std::printf ("%-8s %8.0f %6zu %14.1f\n", setting.name, rate, block, factor);

                if (setting.values.empty())
                    slowestDefault = std::min (slowestDefault, factor);
            }
        }
    }

    std::printf ("slowest default-settings case: %.1fx realtime\n", slowestDefault);
    return 0;
}
