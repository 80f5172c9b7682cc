#pragma once

#include "MessageLoopWaits.h"
#include "MessageThreadCheck.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

/** Calls made from a thread other than the message thread, for the tests of the functions that
    check it (TAVRIX_ASSERT_MESSAGE_THREAD). Message thread. */
namespace OffMessageThread
{
/** Runs the call on a thread of its own and returns how many message-thread checks it failed
    (counted here instead of failing the test). That thread holds the message manager lock when
    asked; the message thread waits for it meanwhile, and without the lock runs nothing while
    the call runs. */
inline int countFailedChecks (const std::function<void()>& call, bool holdingTheLock = false)
{
    static std::atomic<int> failures { 0 };
    failures = 0;
    const auto testsHandler = MessageThreadCheck::setFailureHandler ([] (const char*, int)
                                                                     { ++failures; });
    std::atomic<bool> done { false };

    std::thread caller ([&call, &done, holdingTheLock]
                        {
                            {
                                std::optional<juce::MessageManagerLock> lock;

                                if (holdingTheLock)
                                    lock.emplace();

                                call();
                            }

                            done = true; });

    // The lock is granted by the message loop, which then waits until it is given back.
    if (holdingTheLock)
        MessageLoopWaits::runUntil ([&done]
                                    { return done.load(); });

    caller.join();
    MessageThreadCheck::setFailureHandler (testsHandler);
    return failures;
}
} // namespace OffMessageThread
