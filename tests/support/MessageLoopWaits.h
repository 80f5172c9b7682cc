#pragma once

#include <juce_events/juce_events.h>

#include <memory>

/** Waits on JUCE's message loop for what a test needs rather than for a fixed time, so that a
    loaded machine only makes the test slower. Header-only, so that the host tests, which link
    their own copy of JUCE, can use it too. Message thread. */
namespace MessageLoopWaits
{
/** Far longer than any wait on a loaded machine: a test that reaches it fails rather than hangs. */
constexpr int boundMs = 10000;

/** Runs the message loop until condition() holds, for timeoutMs at most; returns condition(). */
template <typename Condition>
bool runUntil (Condition&& condition, int timeoutMs = boundMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return condition();

        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    return true;
}

/** Runs the message loop until every message posted before the call has been delivered (one
    posted now has come through the queue behind them), for timeoutMs at most; returns whether
    it came through. */
inline bool deliverPosted (int timeoutMs = boundMs)
{
    const auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered]
                                     { *delivered = true; });
    return runUntil ([&delivered]
                     { return *delivered; },
                     timeoutMs);
}
} // namespace MessageLoopWaits
