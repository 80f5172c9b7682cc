#include "LargeLibrarySteps.h"

#include "ProcessorTestSupport.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

// A benchmark run by hand, not part of the suite: how long (wall clock) each
// step of the message thread takes in the editor with a large library of
// user presets, every second one a favourite, and the same steps with none.
//
//   TAVRIX_LIBRARY_PRESETS=20000 build/tests/reverb/editor/tavrix_reverb_editor_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*LargeLibraryEditor*'
//
// It prints figures and checks nothing about time.
namespace
{
int presetCount()
{
    const auto* requested = std::getenv ("TAVRIX_LIBRARY_PRESETS");
    const auto count = requested != nullptr ? std::atoi (requested) : 0;
    return count > 0 ? count : 20000;
}

std::vector<LargeLibrarySteps::Step> stepsWithLibrary (int count, const std::function<void (const LargeLibrarySteps::Step&)>& onStep = {})
{
    SandboxedFolders folders;
    DesignMetrics::get().reset();
    LargeLibrarySteps::writeLibrary (count);
    auto steps = LargeLibrarySteps::takeSteps (LargeLibrarySteps::wallMilliseconds, 0, onStep);
    DesignMetrics::get().reset();
    return steps;
}

void print (const juce::String& line)
{
    std::cout << "[ library ] " << line << std::endl;
}
} // namespace

TEST (LargeLibraryEditorBenchmark, DISABLED_EditorStepsWithManyUserPresets)
{
    const auto count = presetCount();
    stepsWithLibrary (0); // fonts, images and caches warmed up
    const auto without = stepsWithLibrary (0);

    print ("milliseconds with no user presets:");
    for (const auto& step : without)
        print (step.name + ": " + juce::String (step.milliseconds, 1));

    print ("milliseconds with " + juce::String (count) + " user presets:");
    stepsWithLibrary (count, [] (const LargeLibrarySteps::Step& step)
                      { print (step.name + ": " + juce::String (step.milliseconds, 1)); });
}
