// Presets loaded the way Ardour 7.3 loads them: the host holds a non-recursive lock of its own around
// the component's setState and the controller's setComponentState, and its restartComponent takes
// the same lock. A plug-in that calls back into the host from inside those calls hangs the host for
// ever, so each case runs the real VST3 in a tavrix_host process of its own with a time bound. The
// process also checks that the host still learns the restored values: a parameter-values restart
// after each load, and the preset's values from the edit controller.
#include "ChildProcess.h"
#include "EnvironmentNumber.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
const juce::File bundle { juce::String (TAVRIX_BUILT_VST3_PATH) };
const juce::File hostTool { juce::String (TAVRIX_HOST_TOOL_PATH) };

// Without the editor the plug-in's messages run on its own thread; with it, on the host's thread.
class LockedPresetLoad : public testing::TestWithParam<const char*>
{
};
} // namespace

TEST_P (LockedPresetLoad, ReturnsAndTheHostLearnsTheRestoredValues)
{
    ASSERT_TRUE (bundle.exists()) << bundle.getFullPathName();
    ASSERT_TRUE (hostTool.existsAsFile()) << hostTool.getFullPathName();

    const juce::String variant (GetParam());
    const auto loads = positiveNumberFromEnvironment ("TAVRIX_LOCKED_PRESET_LOADS", 20);
    const auto timeout = std::chrono::seconds (positiveNumberFromEnvironment ("TAVRIX_LOCKED_PRESET_LOAD_TIMEOUT_SECONDS", 60));

    // Each run has a home of its own under this test process's HOME (HostTestMain).
    const auto run = ChildProcess::runInFolderOfItsOwn ({ hostTool.getFullPathName(), bundle.getFullPathName(), "--locked-preset-load", variant, "--loads", juce::String (loads) },
                                                        "locked-preset-load-" + variant,
                                                        timeout);

    EXPECT_TRUE (run.outcome.succeeded()) << variant << ": " << run.outcome.describe() << "\n"
                                          << run.log.getLastCharacters (4000);
    std::cout << run.log.trim() << std::endl;
}

INSTANTIATE_TEST_SUITE_P (HostLock, LockedPresetLoad, testing::Values ("plain", "editor"));
