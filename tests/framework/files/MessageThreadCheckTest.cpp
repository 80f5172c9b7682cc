/*
 * Tests for the message-thread check and its failure handler. The check passes on the test's main
 * thread and on another thread only while that thread holds the message lock. A failure elsewhere
 * reports its source file and line to whatever handler is installed, and the tests' own handler
 * turns that failure into a test failure.
 */
#include "MessageThreadCheck.h"
#include "OffMessageThread.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST (MessageThreadCheck, PassesOnTheMessageThreadAndOnAThreadHoldingItsLockOnly)
{
    const auto check = []
    { TAVRIX_ASSERT_MESSAGE_THREAD(); };

    // The thread running this test is the message thread.
    EXPECT_TRUE (MessageThreadCheck::mayTouchMessageThreadData());
    EXPECT_EQ (OffMessageThread::countFailedChecks (check), 1);
    // The second argument runs the check while holding the message lock, and then nothing fails.
    EXPECT_EQ (OffMessageThread::countFailedChecks (check, true), 0);
}

TEST (MessageThreadCheck, AFailedCheckReachesTheInstalledHandlerWithItsPlace)
{
    // These are static so that the handler lambda, which captures nothing, can write to them.
    static std::string reportedFile;
    static int reportedLine = 0;
    // The previous handler is kept so it can be put back once the worker has run.
    const auto testsHandler = MessageThreadCheck::setFailureHandler ([] (const char* file, int line)
                                                                     {
                                                                         reportedFile = file;
                                                                         reportedLine = line; });
    int checkLine = 0;
    std::thread worker ([&checkLine]
                        {
                            // The macro is on the next line, so that is the line the handler
                            // should receive.
                            checkLine = __LINE__ + 1;
                            TAVRIX_ASSERT_MESSAGE_THREAD(); });
    worker.join();
    MessageThreadCheck::setFailureHandler (testsHandler);

    EXPECT_EQ (reportedFile, __FILE__);
    EXPECT_EQ (reportedLine, checkLine);
}

TEST (MessageThreadCheck, TheTestsMainFailsATestThatCallsFromAnotherThread)
{
    // The failure is raised on another thread, so it is caught on all threads, and its message
    // must contain this text.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS (std::thread ([]
                                                         { TAVRIX_ASSERT_MESSAGE_THREAD(); })
                                                .join(),
                                            "called off the message thread");
}
