#include "HostStateExchange.h"

void HostStateExchange::handOver (RestoredState state)
{
    // Copied before the lock is taken: the lock covers only the moves.
    auto treeCopy = state.tree.createCopy();
    auto name = state.presetName;

    const std::lock_guard<std::mutex> guard (lock);
    published.tree = std::move (treeCopy);
    published.presetName = std::move (name);
    handedOver = std::move (state);
}

std::optional<HostStateExchange::RestoredState> HostStateExchange::takeHandedOver()
{
    std::optional<RestoredState> taken;
    const std::lock_guard<std::mutex> guard (lock);
    taken.swap (handedOver);
    return taken;
}

void HostStateExchange::discardHandedOver()
{
    std::optional<RestoredState> stale;
    {
        const std::lock_guard<std::mutex> guard (lock);
        stale.swap (handedOver);
    }
    // Freed here, outside the lock.
}

void HostStateExchange::publish (const juce::ValueTree& tree, const juce::String& presetName)
{
    auto treeCopy = tree.createCopy();
    const std::lock_guard<std::mutex> guard (lock);

    if (handedOver.has_value())
        return;

    std::swap (published.tree, treeCopy);
    published.presetName = presetName;
}

void HostStateExchange::publishPresetName (const juce::String& presetName)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (! handedOver.has_value() && published.presetName != presetName)
        published.presetName = presetName;
}

HostStateExchange::Published HostStateExchange::read() const
{
    juce::ValueTree tree;
    juce::String name;
    {
        const std::lock_guard<std::mutex> guard (lock);
        tree = published.tree;
        name = published.presetName;
    }
    // The published tree is never changed in place (publish swaps in a new one), so the deep copy
    // can be made outside the lock from this thread's own reference.
    return { tree.createCopy(), name };
}
