// The engine suite runs once per code path (see tests/CMakeLists.txt): the
// environment variables hold the whole run to one path. The run checks by
// itself that it stayed there: every test must start and end on the path the
// environment asked for (a test that compares paths holds the engine to each in
// turn and puts back what was there before), and so must the run's end.

#include "CpuDispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using CpuDispatch::Path;

/** Worked out here from the environment, not asked of the dispatch, so that a
    dispatch that ignored the environment would fail the check too. */
Path pathAskedFor()
{
    const auto fastest = CpuDispatch::fastestPath();
    if (std::getenv ("TAVRIX_PORTABLE_SIMD") != nullptr)
        return Path::portable;
    if (std::getenv ("TAVRIX_BASELINE_SIMD") != nullptr)
        return std::min (Path::baseline, fastest);
    return fastest;
}

struct PathRecord
{
    int testsSeen = 0;
    int offPath = 0;
    std::string firstOffPath;
};

PathRecord record;

class PathWatch : public testing::EmptyTestEventListener
{
    void OnTestStart (const testing::TestInfo& test) override { check (test, "started"); }

    void OnTestEnd (const testing::TestInfo& test) override
    {
        ++record.testsSeen;
        check (test, "ended");
    }

    static void check (const testing::TestInfo& test, const char* when)
    {
        const auto path = CpuDispatch::activePath();
        if (path != pathAskedFor() && record.offPath++ == 0)
            record.firstOffPath = std::string (test.test_suite_name()) + "." + test.name() + " " + when + " on the " + CpuDispatch::nameOf (path) + " path";
    }
};

class PathHeldThroughTheRun : public testing::Environment
{
    void SetUp() override { testing::UnitTest::GetInstance()->listeners().Append (new PathWatch); }

    void TearDown() override
    {
        const auto asked = pathAskedFor(), atEnd = CpuDispatch::activePath();
        EXPECT_EQ (record.offPath, 0) << "starts or ends of tests off the " << CpuDispatch::nameOf (asked) << " path, the first: " << record.firstOffPath;
        EXPECT_EQ (atEnd, asked) << "the run ended on the " << CpuDispatch::nameOf (atEnd) << " path";

        std::printf ("[ code path ] %s path asked for; %d tests each started and ended on it: %s; the run ended on the %s path\n",
                     CpuDispatch::nameOf (asked),
                     record.testsSeen,
                     record.offPath == 0 ? "yes" : "no",
                     CpuDispatch::nameOf (atEnd));
    }
};

[[maybe_unused]] testing::Environment* const pathCheck = testing::AddGlobalTestEnvironment (new PathHeldThroughTheRun);
} // namespace

TEST (CpuDispatch, HoldingLimitsThePathToWhatTheMachineRuns)
{
    const auto fastest = CpuDispatch::fastestPath();
    const CpuDispatch::ScopedHold outer (Path::avx2);
    EXPECT_EQ (CpuDispatch::activePath(), fastest);

    for (const auto path : { Path::portable, Path::baseline, Path::avx2 })
    {
        CpuDispatch::holdTo (path);
        EXPECT_EQ (CpuDispatch::heldTo(), path);
        EXPECT_EQ (CpuDispatch::activePath(), std::min (path, fastest)) << CpuDispatch::nameOf (path);
        EXPECT_EQ (CpuDispatch::useAvx2(), CpuDispatch::activePath() == Path::avx2);
    }
}

TEST (CpuDispatch, AHoldPutsBackWhatWasThereBeforeIt)
{
    const auto before = CpuDispatch::heldTo();
    {
        const CpuDispatch::ScopedHold outer (Path::baseline);
        {
            const CpuDispatch::ScopedHold inner (Path::portable);
            EXPECT_EQ (CpuDispatch::activePath(), Path::portable);
        }
        EXPECT_EQ (CpuDispatch::heldTo(), Path::baseline);
        {
            const CpuDispatch::ScopedHold inner (Path::avx2);
            EXPECT_EQ (CpuDispatch::activePath(), CpuDispatch::fastestPath());
        }
        EXPECT_EQ (CpuDispatch::heldTo(), Path::baseline);
    }
    EXPECT_EQ (CpuDispatch::heldTo(), before);
}
