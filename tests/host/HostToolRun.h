#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <chrono>

/** Runs of tavrix_host against the built bundle for the host tool tests (tavrix_add_host_tool_test
    compiles both paths into each of their executables). */
namespace HostToolRun
{
/** The built bundle, or the one TAVRIX_HOST_TEST_BUNDLE names (to measure another build). */
juce::File bundle();
juce::File hostTool();

/** Success when the bundle and tavrix_host are built, else a failure naming what is missing. */
testing::AssertionResult toolsAreBuilt();

/** Runs tavrix_host on the built bundle with the given options in a folder of its own under the
    test process's HOME (ChildProcess::runInFolderOfItsOwn), killing it after the timeout. Adds a
    test failure with the end of its log when it does not end with exit code 0; prints the log. */
void expectSucceeds (const juce::StringArray& options, const juce::String& folderName, std::chrono::seconds timeout);
} // namespace HostToolRun
