#include "overlays/WebPageLauncher.h"
#include "MessageLoopWaits.h"
#include "OffMessageThread.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#if JUCE_LINUX || JUCE_BSD
#include "ScopedEnvironment.h"

#include <cerrno>
#include <sys/wait.h>

namespace
{
/** Whether the test process has a child, running or finished and not reaped (a zombie). */
bool hasChildProcess()
{
    int status = 0;
    return ! (waitpid (-1, &status, WNOHANG) < 0 && errno == ECHILD);
}

/** Fake browsers in a folder of the test's own: each is a small shell script. */
class WebPageOpenerTest : public ::testing::Test
{
protected:
    ~WebPageOpenerTest() override { folder.deleteRecursively(); }

    juce::String script (const juce::String& name, const juce::String& body)
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.replaceWithText ("#!/bin/sh\n" + body, false, false, "\n"));
        EXPECT_TRUE (file.setExecutePermission (true));
        return file.getFullPathName();
    }

    /** Writes its argument count and first argument to "opened" (in one step), as a browser opening it. */
    juce::String recordingBrowser()
    {
        const auto opened = folder.getChildFile ("opened").getFullPathName().quoted ('\'');
        return script ("recorder", "{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } >" + opened + ".part && mv " + opened + ".part " + opened + "\n");
    }

    /** Exits as xdg-open does when it finds no browser. */
    juce::String failingBrowser() { return script ("failing", "exit 3\n"); }

    juce::String missingBrowser() const { return folder.getChildFile ("not-installed").getFullPathName(); }

    /** A file that is there but cannot be run. */
    juce::String unrunnableBrowser() const
    {
        const auto file = folder.getChildFile ("not-executable");
        EXPECT_TRUE (file.replaceWithText ("#!/bin/sh\n"));
        return file.getFullPathName();
    }

    bool waitForAnswers()
    {
        return MessageLoopWaits::runUntil ([this]
                                           { return ! opener.isWaitingForAnswers(); });
    }

    juce::File folder = createUniqueTemporaryFolder ("tavrix-web-page-opener");
    int notices = 0;
    WebPageOpener opener { [this]
                           { ++notices; } };
};
} // namespace

// The address reaches the browser as one argument, exactly: quotes, $(...), backquotes and
// semicolons in it run nothing. The programs before it that are missing or cannot run are skipped.
TEST_F (WebPageOpenerTest, TheFirstBrowserThatStartsGetsTheAddressAsItIsAndNoProcessIsLeft)
{
    const auto injected = folder.getChildFile ("injected").getFullPathName();
    const juce::URL address ("https://example.invalid/\"$(touch " + injected + ")\"`touch " + injected + "`;touch " + injected + ";'?q=1");
    opener.browsers = { missingBrowser(), unrunnableBrowser(), recordingBrowser() };

    ASSERT_TRUE (opener.open (address));
    EXPECT_FALSE (hasChildProcess()) << "the process that started the browser was not reaped";
    ASSERT_TRUE (waitForAnswers());

    EXPECT_EQ (folder.getChildFile ("opened").loadFileAsString(), "1\n" + address.toString (true));
    EXPECT_FALSE (juce::File (injected).exists()) << "the address ran a command";
    EXPECT_EQ (notices, 0);
    EXPECT_FALSE (hasChildProcess());
}

// A browser started directly may block until the user quits it, then exit non-zero: the page
// was open all that time, and the next program would open it again. The owner hears that it failed.
TEST_F (WebPageOpenerTest, ABrowserThatStartedAndFailedIsNotFollowedByTheNext)
{
    const auto started = folder.getChildFile ("started");
    script ("tavrix-quit-browser", ": >" + started.getFullPathName().quoted ('\'') + "\nexit 1\n");
    ScopedEnvironment path;
    path.set ("PATH", (folder.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {})).toStdString());
    opener.browsers = { "tavrix-quit-browser", recordingBrowser() };

    ASSERT_TRUE (opener.open (juce::URL ("https://example.invalid/help")));
    ASSERT_TRUE (waitForAnswers());
    EXPECT_TRUE (started.exists()) << "the browser on the PATH was not started";
    EXPECT_FALSE (folder.getChildFile ("opened").exists()) << "the next browser opened the page again";
    EXPECT_EQ (notices, 1);
    EXPECT_FALSE (hasChildProcess());
}

TEST_F (WebPageOpenerTest, WhenNoBrowserOpensThePageTheOwnerIsToldOnce)
{
    opener.browsers = { missingBrowser(), failingBrowser() };

    ASSERT_TRUE (opener.open (juce::URL ("https://example.invalid/help")));
    ASSERT_TRUE (waitForAnswers());
    EXPECT_EQ (notices, 1);
    EXPECT_FALSE (hasChildProcess()) << "a finished process was left unreaped";

    // Two pages at once: each gets its answer.
    opener.browsers = { missingBrowser() };
    ASSERT_TRUE (opener.open (juce::URL ("https://example.invalid/a")));
    ASSERT_TRUE (opener.open (juce::URL ("https://example.invalid/b")));
    ASSERT_TRUE (waitForAnswers());
    EXPECT_EQ (notices, 3);
    EXPECT_FALSE (hasChildProcess());
}
#endif

TEST (WebPageOpener, AnAddressThatIsNoWebPageIsRefusedAndNothingStartsOnTheMessageThreadOnly)
{
    int notices = 0;
    WebPageOpener opener ([&notices]
                          { ++notices; });

    for (auto* address : { "file:///etc/passwd", "javascript:alert(1)", "C:\\Windows\\notepad.exe", "", "ftp://example.com", "-o https://example.com" })
    {
        EXPECT_FALSE (opener.open (juce::URL (address))) << address;
        EXPECT_FALSE (opener.isWaitingForAnswers()) << address;
    }

    EXPECT_EQ (notices, 0);
    EXPECT_EQ (OffMessageThread::countFailedChecks ([&opener]
                                                    { opener.open (juce::URL ("file:///etc/passwd")); }),
               1)
        << "opened from another thread";
}
