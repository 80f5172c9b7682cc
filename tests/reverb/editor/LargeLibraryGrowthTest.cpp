#include "LargeLibrarySteps.h"

#include "PlatformFolders.h"
#include "UniqueTemporaryFolder.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

// Guards against a path of the editor or the preset manager that grows
// faster than the library: each of the user's steps is timed at N and at 8N
// user presets, in CPU time of the message thread (which a busy machine
// inflates far less than the wall clock), best of several runs, the runs on
// the two libraries taken in turn so that both meet the same load. Linear
// work grows about 8 times (up to about 25 on a busy machine, where the
// larger library fits the caches worse), quadratic work 64 times (about 90
// for a quadratic step of a second at 16,000 presets): each step is checked
// on its own against a limit between the two. A step too short to time at N counts as
// taking shortestTimed there, so its noise cannot fail the check, while a
// quadratic step still stands out by far at 8N. Ratios are checked, never
// times.
namespace
{
constexpr int smallLibrary = 2000;
constexpr int libraryGrowth = 8;
constexpr int runs = 4;
constexpr double largestStepGrowth = 40.0;
constexpr double shortestTimed = 1.0;

/** A library of user presets in a sandbox of its own, and each step's best time on it. */
class Library
{
public:
    explicit Library (int count)
    {
        const PlatformFolders::ScopedSandbox sandbox (root);
        LargeLibrarySteps::writeLibrary (count);
    }

    ~Library() { root.deleteRecursively(); }

    void takeSteps (int run)
    {
        const PlatformFolders::ScopedSandbox sandbox (root);
        DesignMetrics::get().reset();
        const auto steps = LargeLibrarySteps::takeSteps (run);
        DesignMetrics::get().reset();

        if (best.empty())
            best = steps;

        for (size_t i = 0; i < steps.size() && i < best.size(); ++i)
            best[i].cpuMilliseconds = std::min (best[i].cpuMilliseconds, steps[i].cpuMilliseconds);
    }

    const juce::File root = createUniqueTemporaryFolder ("tavrix-growth-test");
    std::vector<LargeLibrarySteps::Step> best;
};
} // namespace

TEST (LargeLibraryGrowthTest, EachOfTheUsersStepsGrowsNoFasterThanTheLibrary)
{
    Library small (smallLibrary), large (libraryGrowth * smallLibrary);

    for (int run = 0; run < runs; ++run)
    {
        small.takeSteps (run);
        large.takeSteps (run);
    }

    ASSERT_EQ (small.best.size(), large.best.size());

    for (size_t i = 0; i < small.best.size(); ++i)
    {
        const auto& before = small.best[i];
        const auto& after = large.best[i];
        const auto growth = after.cpuMilliseconds / std::max (before.cpuMilliseconds, shortestTimed);
        std::cout << "[ growth ] " << before.name << ": " << juce::String (before.cpuMilliseconds, 2) << " ms -> "
                  << juce::String (after.cpuMilliseconds, 2) << " ms (x" << juce::String (growth, 2) << ")" << std::endl;
        EXPECT_LE (growth, largestStepGrowth) << before.name << " grows faster than the library";
    }
}
