#include "WebPageLauncher.h"

#include "MessageThreadCheck.h"

#if JUCE_LINUX || JUCE_BSD
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

bool isWebPageAddress (const juce::URL& address)
{
    const auto text = address.toString (false).trim();
    return text.startsWithIgnoreCase ("https://") || text.startsWithIgnoreCase ("http://");
}

#if JUCE_LINUX || JUCE_BSD
namespace
{
/** Run as: sh -c script sh <address> <program>... It tries the programs in a subshell that goes
    on in the background, so that the shell itself ends at once. The next program is tried only
    when the shell could not start one (127: not found, 126: not executable): a browser started
    directly may block until the user quits it and then exit non-zero, and another would open
    the page a second time. The subshell writes "1" to descriptor 3 when the program it started
    exited with 0, and "0" when that one failed or none could be started. The address is only
    ever expanded as one quoted argument. */
constexpr const char* openingScript = "address=$1\n"
                                      "shift\n"
                                      "(\n"
                                      "    for browser do\n"
                                      "        \"$browser\" \"$address\" 3>&-\n"
                                      "        status=$?\n"
                                      "        case $status in 126 | 127) continue ;; esac\n"
                                      "        [ $status -eq 0 ] && printf 1 >&3 || printf 0 >&3\n"
                                      "        exit 0\n"
                                      "    done\n"
                                      "    printf 0 >&3\n"
                                      ") &\n";

/** Starts the script (in a session of its own, with nothing of the host's open but the pipe on
    descriptor 3) and waits for the shell, which ends at once. False when it could not start. */
bool startOpeningScript (const juce::String& address, const std::vector<juce::String>& browsers, int answerDescriptor)
{
    std::vector<std::string> arguments { "/bin/sh", "-c", openingScript, "sh", address.toStdString() };

    for (const auto& browser : browsers)
        arguments.push_back (browser.toStdString());

    std::vector<char*> argv;

    for (auto& argument : arguments)
        argv.push_back (argument.data());

    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init (&actions);
    posix_spawnattr_init (&attributes);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2 (&actions, 1, 2);
    posix_spawn_file_actions_adddup2 (&actions, answerDescriptor, 3);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The host's own descriptors (files, sockets, locks) stay with the host, not with a browser.
    posix_spawn_file_actions_addclosefrom_np (&actions, 4);
#endif
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

    pid_t shell = 0;
    const auto started = posix_spawn (&shell, argv[0], &actions, &attributes, argv.data(), environ) == 0;

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);

    if (! started)
        return false;

    // A host that ignores SIGCHLD has the shell reaped for it: waitpid then fails, which is fine.
    while (waitpid (shell, nullptr, 0) < 0 && errno == EINTR)
    {
    }

    return true;
}
} // namespace
#endif

WebPageOpener::WebPageOpener (std::function<void()> whenNoBrowser)
    : onNoBrowser (std::move (whenNoBrowser))
{
}

WebPageOpener::~WebPageOpener()
{
    // A script still running hears nothing more: its answer only goes to a closed pipe.
#if JUCE_LINUX || JUCE_BSD
    for (auto descriptor : pendingAnswers)
        close (descriptor);
#endif
}

bool WebPageOpener::open (const juce::URL& address)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();

    if (! isWebPageAddress (address))
        return false;

#if JUCE_LINUX || JUCE_BSD
    int answer[2];
    auto started = pipe2 (answer, O_CLOEXEC) == 0;

    if (started)
    {
        started = startOpeningScript (address.toString (true).trim(), browsers, answer[1]);
        close (answer[1]);

        if (! started)
            close (answer[0]);
    }

    if (! started)
    {
        if (onNoBrowser != nullptr)
            onNoBrowser();

        return true;
    }

    fcntl (answer[0], F_SETFL, fcntl (answer[0], F_GETFL) | O_NONBLOCK);
    pendingAnswers.push_back (answer[0]);

    if (! isTimerRunning())
        startTimer (50);
#else
    if (! address.launchInDefaultBrowser() && onNoBrowser != nullptr)
        onNoBrowser();
#endif

    return true;
}

void WebPageOpener::timerCallback()
{
#if JUCE_LINUX || JUCE_BSD
    auto unopened = 0;

    for (auto it = pendingAnswers.begin(); it != pendingAnswers.end();)
    {
        char answer = 0;
        const auto bytesRead = read (*it, &answer, 1);

        if (bytesRead < 0 && (errno == EAGAIN || errno == EINTR))
        {
            ++it;
            continue;
        }

        // A script that ended without an answer (killed) says nothing either way.
        unopened += (bytesRead == 1 && answer == '0') ? 1 : 0;
        close (*it);
        it = pendingAnswers.erase (it);
    }

    if (pendingAnswers.empty())
        stopTimer();

    for (; unopened > 0 && onNoBrowser != nullptr; --unopened)
        onNoBrowser();
#endif
}
