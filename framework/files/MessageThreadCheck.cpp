/*
 * Backs the message-thread assertion: the check passes when no message manager exists or this
 * thread holds its lock, and failures go to a handler kept in one atomic that any thread may swap.
 */
#include "MessageThreadCheck.h"

#include <atomic>

namespace
{
std::atomic<MessageThreadCheck::FailureHandler> installedHandler { nullptr };
} // namespace

bool MessageThreadCheck::mayTouchMessageThreadData() noexcept
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->currentThreadHasLockedMessageManager();
}

MessageThreadCheck::FailureHandler MessageThreadCheck::setFailureHandler (FailureHandler handler) noexcept
{
    // Exchange swaps in one atomic step, so two racing installers never both get back the same
    // previous handler.
    return installedHandler.exchange (handler);
}

void MessageThreadCheck::fail (const char* file, int line) noexcept
{
    if (const auto handler = installedHandler.load())
        handler (file, line);
    else
    {
        DBG ("Called off the message thread: " << file << ":" << line);
        jassertfalse;
    }
}
