#pragma once

#include <atomic>

/** Points at which tests pause a thread of the host-state protocol to make an interleaving happen
    every time. Nothing is installed in the plug-in: each point costs one atomic load of a null
    pointer. Tests install a Hooks object that outlives every thread that may reach a point.

    Each point is reached where the other party of its interleaving can act: no point but
    afterRestoreStores is reached while the bridge's lock is held, and only writers that take no
    lock (the audio thread's automation) can act there. */
namespace HostStateTestHooks
{
struct Hooks
{
    /** Message thread: a tick's timer was picked and called, before the tick looks for its processor. */
    void (*afterTimerPick) (void* context) = nullptr;
    /** The tick's timer is being deleted (on whichever thread deletes it). */
    void (*tickerDeleted) (void* context) = nullptr;
    /** The thread stopping the ticks (the destroying one): no tick reaches the bridge any more. */
    void (*ticksStopped) (void* context) = nullptr;
    /** A host thread, under the bridge's lock: a restore has stored the parameters' values and not
        yet published its state. */
    void (*afterRestoreStores) (void* context) = nullptr;
    /** A host thread, outside the bridge's lock: a restore has published its state and not yet
        announced its values or handed the state over. */
    void (*afterRestoreWrites) (void* context) = nullptr;
    /** The thread announcing a bulk write, outside the bridge's lock: a parameter's value has been
        read for its listeners, who have not yet heard it. */
    void (*announcingValue) (void* context) = nullptr;
    /** Message thread: a load or restore has begun its change and not yet written the parameters. */
    void (*afterChangeBegins) (void* context) = nullptr;
    /** Message thread: a load has written the parameters, before the preset becomes current. */
    void (*afterLoadWrites) (void* context) = nullptr;
    /** Message thread, outside the bridge's lock: a publish is about to read the owner's state. */
    void (*beforePublish) (void* context) = nullptr;
    void* context = nullptr;
};

inline std::atomic<const Hooks*> installed { nullptr };

template <typename Point>
void reach (Point point)
{
    if (const auto* hooks = installed.load (std::memory_order_acquire))
        if (const auto hook = hooks->*point)
            hook (hooks->context);
}
} // namespace HostStateTestHooks
