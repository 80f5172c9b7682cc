#include "LargeLibrarySteps.h"

#include "ProcessorTestSupport.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>

// Guards against a step of the editor or the preset manager that grows
// faster than the library: each step is timed at N and at 4N user presets
// (best of three runs, in CPU time of the message thread, so a busy machine
// does not count), and must not take more than 8 times as long at 4N. A
// linear step grows about 4 times, a quadratic one about 16 times. The ratio
// of growth is checked, never a time.
namespace
{
constexpr int smallLibrary = 4000;
constexpr int runs = 3;
constexpr double largestGrowth = 8.0;

/** Steps shorter than this count as this long: below it the clock and the
    fixed costs of a step are all there is to measure. */
constexpr double shortestMeasuredMs = 2.0;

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

TEST (LargeLibraryGrowthTest, NoEditorOrPresetManagerStepGrowsFasterThanTheLibrary)
{
    const auto small = bestOfRuns (smallLibrary);
    const auto large = bestOfRuns (4 * smallLibrary);
    ASSERT_EQ (small.size(), large.size());

    for (size_t i = 0; i < small.size(); ++i)
    {
        const auto growth = std::max (large[i].milliseconds, shortestMeasuredMs) / std::max (small[i].milliseconds, shortestMeasuredMs);
        std::cout << "[ growth ] " << small[i].name << ": " << juce::String (small[i].milliseconds, 1) << " ms -> "
                  << juce::String (large[i].milliseconds, 1) << " ms (x" << juce::String (growth, 2) << ")" << std::endl;
        EXPECT_LE (growth, largestGrowth) << small[i].name;
    }
}
