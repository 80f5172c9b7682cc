/*
 * Finds the tavrix_host executable and the VST3 bundle it runs against, checks that both exist,
 * and runs the tool in a child process. A run that does not succeed becomes a gtest failure that
 * carries the tail of its log.
 */
#include "HostToolRun.h"

#include "ChildProcess.h"

#include <cstdlib>
#include <iostream>

namespace HostToolRun
{
juce::File bundle()
{
    const auto* other = std::getenv ("TAVRIX_HOST_TEST_BUNDLE");
    // An unset or empty TAVRIX_HOST_TEST_BUNDLE falls back to the path compiled into the test.
    return juce::File (other != nullptr && *other != 0 ? juce::String (other) : juce::String (TAVRIX_BUILT_VST3_PATH));
}

juce::File hostTool() { return juce::File (juce::String (TAVRIX_HOST_TOOL_PATH)); }

testing::AssertionResult toolsAreBuilt()
{
    if (! bundle().exists())
        return testing::AssertionFailure() << "no bundle at " << bundle().getFullPathName();

    if (! hostTool().existsAsFile())
        return testing::AssertionFailure() << "no tavrix_host at " << hostTool().getFullPathName();

    return testing::AssertionSuccess();
}

void expectSucceeds (const juce::StringArray& options, const juce::String& folderName, std::chrono::seconds timeout)
{
    juce::StringArray command { hostTool().getFullPathName(), bundle().getFullPathName() };
    command.addArray (options);
    const auto run = ChildProcess::runInFolderOfItsOwn (command, folderName, timeout);

    // The failure message carries only the last 4000 characters of the log, while the whole
    // trimmed log is still printed below.
    EXPECT_TRUE (run.outcome.succeeded()) << folderName << ": " << run.outcome.describe() << "\n"
                                          << run.log.getLastCharacters (4000);
    std::cout << run.log.trim() << std::endl;
}
} // namespace HostToolRun
