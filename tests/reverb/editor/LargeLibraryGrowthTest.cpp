#include "LargeLibrarySteps.h"

#include "ProcessorTestSupport.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

// Guards against a path of the editor or the preset manager that grows
// faster than the library: each of the user's steps is timed at N and at 8N
// user presets, in CPU time of the message thread (which a busy machine
// inflates far less than the wall clock), best of several runs. Linear work
// grows about 8 times (somewhat more where the larger library no longer fits
// the caches), quadratic work 64 times: each step is checked on its own
// against a limit between the two. A step too short to time at N counts as
// taking shortestTimed there, so its noise cannot fail the check, while a
// quadratic step still stands out by far at 8N. Ratios are checked, never
// times.
namespace
{
constexpr int smallLibrary = 2000;
constexpr int libraryGrowth = 8;
constexpr int runs = 4;
constexpr double largestStepGrowth = 24.0;
constexpr double shortestTimed = 1.0;

std::vector<LargeLibrarySteps::Step> bestOfRuns (int count)
{
    SandboxedFolders folders;
    LargeLibrarySteps::writeLibrary (count);
    std::vector<LargeLibrarySteps::Step> best;

    for (int run = 0; run < runs; ++run)
    {
        DesignMetrics::get().reset();
        const auto steps = LargeLibrarySteps::takeSteps (run);

        if (best.empty())
            best = steps;

        for (size_t i = 0; i < steps.size() && i < best.size(); ++i)
            best[i].cpuMilliseconds = std::min (best[i].cpuMilliseconds, steps[i].cpuMilliseconds);
    }

    DesignMetrics::get().reset();
    return best;
}
} // namespace

TEST (LargeLibraryGrowthTest, EachOfTheUsersStepsGrowsNoFasterThanTheLibrary)
{
    const auto small = bestOfRuns (smallLibrary);
    const auto large = bestOfRuns (libraryGrowth * smallLibrary);
    ASSERT_EQ (small.size(), large.size());

    for (size_t i = 0; i < small.size(); ++i)
    {
        const auto growth = large[i].cpuMilliseconds / std::max (small[i].cpuMilliseconds, shortestTimed);
        std::cout << "[ growth ] " << small[i].name << ": " << juce::String (small[i].cpuMilliseconds, 2) << " ms -> "
                  << juce::String (large[i].cpuMilliseconds, 2) << " ms (x" << juce::String (growth, 2) << ")" << std::endl;
        EXPECT_LE (growth, largestStepGrowth) << small[i].name << " grows faster than the library";
    }
}
