// State calls from a worker thread while the real VST3's editor is open and the host's message
// thread is busy: running its loop, waiting in join, or opening and closing the editor. Each
// pattern runs in a tavrix_host process of its own with a time bound, so that a plug-in that waits
// for its message thread in a state call fails here as a hang instead of stopping the run.
// Each process also checks that every state read back is whole: the one the worker restored just
// before, or, where two threads restore, one of the two restored states byte for byte.
#include "ChildProcess.h"
#include "EnvironmentNumber.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
const juce::File bundle { juce::String (TAVRIX_BUILT_VST3_PATH) };
const juce::File hostTool { juce::String (TAVRIX_HOST_TOOL_PATH) };

class WorkerStateCalls : public testing::TestWithParam<const char*>
{
};
} // namespace

TEST_P (WorkerStateCalls, NeitherHangsNorReadsBackAnotherState)
{
    ASSERT_TRUE (bundle.exists()) << bundle.getFullPathName();
    ASSERT_TRUE (hostTool.existsAsFile()) << hostTool.getFullPathName();

    const juce::String pattern (GetParam());
    const auto calls = positiveNumberFromEnvironment ("TAVRIX_WORKER_STATE_CALLS", 200);
    const auto timeout = std::chrono::seconds (positiveNumberFromEnvironment ("TAVRIX_WORKER_STATE_TIMEOUT_SECONDS", 120));

    // Each run has a home of its own under this test process's HOME (HostTestMain).
    const auto run = ChildProcess::runInFolderOfItsOwn ({ hostTool.getFullPathName(), bundle.getFullPathName(), "--worker-state-calls", pattern, "--calls", juce::String (calls) },
                                                        "worker-state-" + pattern,
                                                        timeout);

    EXPECT_TRUE (run.outcome.succeeded()) << pattern << ": " << run.outcome.describe() << "\n"
                                          << run.log.getLastCharacters (4000);
    std::cout << run.log.trim() << std::endl;
}

INSTANTIATE_TEST_SUITE_P (HostPatterns, WorkerStateCalls, testing::Values ("dispatching", "joining", "editor-cycles", "two-restoring", "reading-during-loads", "destroy-while-cycling", "restoring-storm"));
