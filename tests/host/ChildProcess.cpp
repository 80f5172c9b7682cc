/*
 * Starts a command with posix_spawn, copying the environment but replacing HOME and
 * XDG_CONFIG_HOME and sending both stdout and stderr to a log file. run polls the child until it
 * ends or a deadline passes, killing it on timeout and recording its signal or exit code.
 * runInFolderOfItsOwn gives each command a home folder under the caller's HOME and returns the
 * log's text with the outcome.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace ChildProcess
{
pid_t start (const juce::StringArray& command, const juce::File& home, const juce::File& log)
{
    std::vector<std::string> environment;

    // The inherited HOME and XDG_CONFIG_HOME are dropped so that the ones appended below are the
    // only ones.
    for (auto** entry = environ; *entry != nullptr; ++entry)
        if (! juce::String (*entry).startsWith ("HOME=") && ! juce::String (*entry).startsWith ("XDG_CONFIG_HOME="))
            environment.emplace_back (*entry);

    environment.push_back ("HOME=" + home.getFullPathName().toStdString());
    environment.push_back ("XDG_CONFIG_HOME=" + home.getChildFile (".config").getFullPathName().toStdString());

    std::vector<std::string> arguments;
    for (const auto& part : command)
        arguments.push_back (part.toStdString());

    // argv and envp point into the strings of arguments and environment, which must stay unchanged
    // until posix_spawn returns.
    std::vector<char*> argv, envp;
    for (auto& argument : arguments)
        argv.push_back (argument.data());
    for (auto& entry : environment)
        envp.push_back (entry.data());
    argv.push_back (nullptr);
    envp.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // File descriptor 1 is opened on the log, truncating it, and only then duplicated onto 2, so
    // stderr writes to the same file.
    posix_spawn_file_actions_addopen (&actions, 1, log.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);

    pid_t child = 0;
    // posix_spawn does not search PATH, so command[0] must be a path to the executable.
    const auto spawned = posix_spawn (&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy (&actions);

    return spawned == 0 ? child : -1;
}

void stop (pid_t child)
{
    // Ignores the -1 that start gives on failure; kill with -1 would signal every process the
    // caller may signal.
    if (child <= 0)
        return;

    int status = 0;
    kill (child, SIGKILL);
    // Waiting reaps the killed child so it does not linger as a zombie.
    waitpid (child, &status, 0);
}

Outcome run (const juce::StringArray& command, const juce::File& home, const juce::File& log, std::chrono::seconds timeout)
{
    const auto child = start (command, home, log);
    Outcome outcome;

    // A failed start leaves exitCode -1, so succeeded() is false and describe() reports "exit code
    // -1".
    if (child <= 0)
        return outcome;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;

    // Polled, so that a child that never ends is killed at the deadline.
    while (waitpid (child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            stop (child);
            outcome.timedOut = true;
            return outcome;
        }

        // The deadline is checked every 20 ms, so a 10 s timeout takes about 500 polls.
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    if (WIFSIGNALED (status))
        outcome.signal = WTERMSIG (status);
    else if (WIFEXITED (status))
        outcome.exitCode = WEXITSTATUS (status);

    return outcome;
}

LoggedOutcome runInFolderOfItsOwn (const juce::StringArray& command, const juce::String& folderName, std::chrono::seconds timeout)
{
    // "~" is the test process's HOME. If the command cannot start, the log may not exist and its
    // text is empty.
    const auto home = juce::File ("~").getChildFile (folderName);
    home.createDirectory();
    const auto log = home.getChildFile ("host.log");
    const auto outcome = run (command, home, log, timeout);
    return { outcome, log.loadFileAsString() };
}
} // namespace ChildProcess
