#include "LargeLibrarySteps.h"

#include "EnvironmentNumber.h"
#include "ProcessorTestSupport.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <iostream>

// A benchmark run by hand, not part of the suite: how long each step of the
// message thread takes in the editor with a large library of user presets,
// every second one a favourite, and the same steps with none: wall clock and
// the message thread's CPU time (which a busy machine does not inflate).
//
//   TAVRIX_LIBRARY_PRESETS=20000 TAVRIX_LIBRARY_RUNS=3 build/tests/reverb/editor/tavrix_reverb_editor_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*LargeLibraryEditor*'
//
// (the steps are taken TAVRIX_LIBRARY_RUNS times over the same library, 1 unless set).
// It prints figures and checks nothing about time.
namespace
{
std::vector<LargeLibrarySteps::Step> stepsWithLibrary (int count, int runs = 1, const std::function<void (const LargeLibrarySteps::Step&)>& onStep = {})
{
    SandboxedFolders folders;
    LargeLibrarySteps::writeLibrary (count);
    std::vector<LargeLibrarySteps::Step> steps;

    for (int run = 0; run < runs; ++run)
    {
        DesignMetrics::get().reset();
        steps = LargeLibrarySteps::takeSteps (run, onStep);
    }

    DesignMetrics::get().reset();
    return steps;
}

void print (const juce::String& line)
{
    std::cout << "[ library ] " << line << std::endl;
}

void printStep (const LargeLibrarySteps::Step& step)
{
    print (step.name + ": " + juce::String (step.wallMilliseconds, 1) + " (CPU " + juce::String (step.cpuMilliseconds, 1) + ")");
}
} // namespace

TEST (LargeLibraryEditorBenchmark, DISABLED_EditorStepsWithManyUserPresets)
{
    const auto count = positiveNumberFromEnvironment ("TAVRIX_LIBRARY_PRESETS", 20000);
    const auto runs = positiveNumberFromEnvironment ("TAVRIX_LIBRARY_RUNS", 1);
    stepsWithLibrary (0); // fonts, images and caches warmed up
    const auto without = stepsWithLibrary (0);

    print ("milliseconds with no user presets:");
    for (const auto& step : without)
        printStep (step);

    print ("milliseconds with " + juce::String (count) + " user presets:");
    stepsWithLibrary (count, runs, printStep);
}
