#include "MessageThreadTurn.h"

MessageThreadTurn::MessageThreadTurn()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager == nullptr || manager->currentThreadHasLockedMessageManager())
        return;

    // tryEnter waits for the message thread; it fails at once when the message loop has been told
    // to stop (nothing is dispatched any more, so nothing runs there to wait for). The lock's
    // destructor lets the message thread go on.
    while (! manager->hasStopMessageBeenSent() && ! lock.tryEnter())
    {
    }
}
