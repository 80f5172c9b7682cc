#include "LargeLibrarySteps.h"

#include "ProcessorTestSupport.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

// Guards against a path of the editor or the preset manager that grows
// faster than the library: the user's steps are timed at N and at 4N user
// presets (best of three runs each, in CPU time of the message thread, so a
// busy machine does not count) and together must not take more than 8 times
// as long at 4N. Linear work grows about 4 times (up to 5 or 6 where the
// larger library no longer fits the caches), a quadratic path about 16 times.
// The ratio of growth is checked, never a time. Each step's own growth is
// printed, to find the step at fault; a single short step is not checked on
// its own, as its ratio swings with the caches.
namespace
{
constexpr int smallLibrary = 4000;
constexpr int runs = 3;
constexpr double largestGrowth = 8.0;

std::vector<LargeLibrarySteps::Step> bestOfRuns (int count)
{
    SandboxedFolders folders;
    LargeLibrarySteps::writeLibrary (count);
    std::vector<LargeLibrarySteps::Step> best;

    for (int run = 0; run < runs; ++run)
    {
        DesignMetrics::get().reset();
        const auto steps = LargeLibrarySteps::takeSteps (LargeLibrarySteps::threadCpuMilliseconds, run);

        if (best.empty())
            best = steps;

        for (size_t i = 0; i < steps.size() && i < best.size(); ++i)
            best[i].milliseconds = std::min (best[i].milliseconds, steps[i].milliseconds);
    }

    DesignMetrics::get().reset();
    return best;
}
} // namespace

TEST (LargeLibraryGrowthTest, TheUsersStepsGrowNoFasterThanTheLibrary)
{
    const auto small = bestOfRuns (smallLibrary);
    const auto large = bestOfRuns (4 * smallLibrary);
    ASSERT_EQ (small.size(), large.size());

    auto smallTotal = 0.0, largeTotal = 0.0;

    for (size_t i = 0; i < small.size(); ++i)
    {
        smallTotal += small[i].milliseconds;
        largeTotal += large[i].milliseconds;
        std::cout << "[ growth ] " << small[i].name << ": " << juce::String (small[i].milliseconds, 1) << " ms -> "
                  << juce::String (large[i].milliseconds, 1) << " ms (x"
                  << juce::String (large[i].milliseconds / std::max (small[i].milliseconds, 0.1), 2) << ")" << std::endl;
    }

    const auto growth = largeTotal / smallTotal;
    std::cout << "[ growth ] all steps: " << juce::String (smallTotal, 1) << " ms -> " << juce::String (largeTotal, 1)
              << " ms (x" << juce::String (growth, 2) << ")" << std::endl;
    EXPECT_LE (growth, largestGrowth);
}
