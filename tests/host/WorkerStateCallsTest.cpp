// State calls from a worker thread while the real VST3's editor is open and the host's message
// thread is busy: running its loop, waiting in join, or opening and closing the editor. Each
// pattern runs in a tavrix_host process of its own with a time bound, so that a plug-in that waits
// for its message thread in a state call fails here as a hang instead of stopping the run.
// Each process also checks that every state read back is whole: the one the worker restored just
// before, or, where two threads restore, one of the two restored states byte for byte.
// In restore-and-delete workers restore instances without an editor and delete them right after:
// a callback the plug-in makes later from a thread of its own crashes JUCE's hosting there.
#include "EnvironmentNumber.h"
#include "HostToolRun.h"

#include <gtest/gtest.h>

namespace
{
class WorkerStateCalls : public testing::TestWithParam<const char*>
{
};
} // namespace

TEST_P (WorkerStateCalls, NeitherHangsNorReadsBackAnotherState)
{
    ASSERT_TRUE (HostToolRun::toolsAreBuilt());

    const juce::String pattern (GetParam());
    const auto calls = positiveNumberFromEnvironment ("TAVRIX_WORKER_STATE_CALLS", 200);
    const auto timeout = std::chrono::seconds (positiveNumberFromEnvironment ("TAVRIX_WORKER_STATE_TIMEOUT_SECONDS", 120));

    HostToolRun::expectSucceeds ({ "--worker-state-calls", pattern, "--calls", juce::String (calls) }, "worker-state-" + pattern, timeout);
}

INSTANTIATE_TEST_SUITE_P (HostPatterns, WorkerStateCalls, testing::Values ("dispatching", "joining", "editor-cycles", "two-restoring", "reading-during-loads", "destroy-while-cycling", "restore-and-delete", "restoring-storm"));
