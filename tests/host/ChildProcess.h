#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <cstring>
#include <sys/types.h>

/** Runs a tool of ours in a process of its own for the host tests, so that a hang or a crash
    fails the test that caused it instead of the whole test executable. */
namespace ChildProcess
{
struct Outcome
{
    bool timedOut = false;
    int signal = 0;
    int exitCode = -1;

    bool succeeded() const { return ! timedOut && signal == 0 && exitCode == 0; }

    juce::String describe() const
    {
        return timedOut      ? juce::String ("hang (killed)")
               : signal != 0 ? "signal " + juce::String (signal) + " (" + juce::String (strsignal (signal)) + ")"
                             : "exit code " + juce::String (exitCode);
    }
};

/** Starts the command with HOME (and the XDG configuration folder) set to home, its output going
    to log; the process id, or -1 when it could not be started. */
pid_t start (const juce::StringArray& command, const juce::File& home, const juce::File& log);

/** Kills a process that start gave and waits for its end. */
void stop (pid_t child);

/** Runs the command with HOME (and the XDG configuration folder) set to home, its output going to
    log; kills it when it has not ended within the timeout. */
Outcome run (const juce::StringArray& command, const juce::File& home, const juce::File& log, std::chrono::seconds timeout);

struct LoggedOutcome
{
    Outcome outcome;
    juce::String log;
};

/** run with a home of its own: the folder of this name under the test process's HOME (made when
    missing), the output going to host.log there; gives the outcome and the log's text. */
LoggedOutcome runInFolderOfItsOwn (const juce::StringArray& command, const juce::String& folderName, std::chrono::seconds timeout);
} // namespace ChildProcess
