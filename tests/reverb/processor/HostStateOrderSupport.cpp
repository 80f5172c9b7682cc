/*
 * Helpers the host-state order tests build on. InstalledHooks fills the shared hook table with one
 * trampoline per hook point, and each trampoline calls this object's matching std::function.
 * StateRead turns a saved state blob into a preset name, a modified flag and an id-to-value map,
 * and compares two reads with a tolerance. The fixture reads a processor's state on a host thread
 * and on the message thread, runs ticks until the two reads agree, and restores presets from
 * several host threads at once.
 */
#include "HostStateOrderSupport.h"

namespace
{
/** The table has one context: each point's trampoline calls its own member, when set. */
template <std::function<void()> InstalledHooks::*point>
void trampoline (void* self)
{
    // The member pointer is a template argument, so each hook point gets its own plain function
    // for the table's void(void*) slot; an empty std::function is skipped.
    const auto& function = static_cast<InstalledHooks*> (self)->*point;

    if (function)
        function();
}
} // namespace

void InstalledHooks::install()
{
    // Every trampoline receives this pointer as self, so the object must stay where it is while
    // installed; the destructor clears the table pointer.
    table.context = this;
    table.afterTimerPick = trampoline<&InstalledHooks::afterTimerPick>;
    table.tickerDeleted = trampoline<&InstalledHooks::tickerDeleted>;
    table.ticksStopped = trampoline<&InstalledHooks::ticksStopped>;
    table.afterRestoreStores = trampoline<&InstalledHooks::afterRestoreStores>;
    table.afterRestoreWrites = trampoline<&InstalledHooks::afterRestoreWrites>;
    table.announcingValue = trampoline<&InstalledHooks::announcingValue>;
    table.beforePublish = trampoline<&InstalledHooks::beforePublish>;
    table.afterChangeBegins = trampoline<&InstalledHooks::afterChangeBegins>;
    table.afterLoadWrites = trampoline<&InstalledHooks::afterLoadWrites>;
    // The table is published only after every slot is filled.
    HostStateTestHooks::installed = &table;
}

bool StateRead::holdsTheSameAs (const StateRead& other) const
{
    // Checking sizes first lets the loop below, which looks up only this side's ids, also rule out
    // extra ids on the other side.
    if (! presetName.equalsIgnoreCase (other.presetName) || modified != other.modified || values.size() != other.values.size())
        return false;

    for (const auto& [id, value] : values)
    {
        const auto found = other.values.find (id);

        // The tolerance is relative with a floor of 1: value 37 allows up to 0.037 difference, and
        // value 0.2 allows up to 0.001.
        if (found == other.values.end() || std::abs (found->second - value) > 1.0e-3 * std::max (1.0, std::abs (value)))
            return false;
    }

    return true;
}

StateRead StateRead::editedTo (const juce::String& id, double value) const
{
    auto edited = *this;
    edited.values[id] = value;
    edited.modified = true;
    return edited;
}

juce::String StateRead::describe() const
{
    juce::String text = presetName.quoted() + (modified ? " (modified):" : ":");
    for (const auto& [id, value] : values)
        text << " " << id << "=" << value;
    return text;
}

StateRead readOf (const juce::MemoryBlock& blob)
{
    StateRead read;
    const auto xml = ReverbProcessorFixture::xmlOf (blob);

    // A blob that isn't XML gives an empty read: no name, unmodified, no values.
    if (xml == nullptr)
        return read;

    read.presetName = xml->getStringAttribute ("PresetName");
    read.modified = xml->getBoolAttribute ("HasPresetBeenModified");

    for (auto* child : xml->getChildIterator())
        read.values[child->getStringAttribute ("id")] = child->getDoubleAttribute ("value");

    return read;
}

::testing::AssertionResult isOneOf (const StateRead& read, std::initializer_list<const StateRead*> states)
{
    for (const auto* state : states)
        if (read.holdsTheSameAs (*state))
            return ::testing::AssertionSuccess();

    auto failure = ::testing::AssertionFailure() << "torn: " << read.describe() << "\n  expected one of:";
    for (const auto* state : states)
        failure << "\n  " << state->describe();
    return failure;
}

juce::MemoryBlock stateOfPreset (const juce::String& name)
{
    ReverbProcessor source;
    EXPECT_TRUE (source.getPresetManager().selectPresetByName (name, true)) << name;
    return ReverbProcessorFixture::stateOf (source);
}

void runTicks (int count)
{
    // Runs the loop for count timer periods of wall time, not for a counted number of timer
    // callbacks.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (count * PluginProcessor::timerPeriodMs);
}

std::pair<StateRead, StateRead> HostStateOrderFixture::readsOnBothThreads (ReverbProcessor& processor)
{
    const auto there = readOf (runWhileTheMessageThreadWaits ([&]
                                                              { return stateOf (processor); }));
    return { there, readOf (stateOf (processor)) };
}

std::pair<StateRead, StateRead> HostStateOrderFixture::settledReads (ReverbProcessor& processor)
{
    std::pair<StateRead, StateRead> reads;

    // At most 200 rounds of 3 ticks; if the reads never agree, the last pair is returned for the
    // caller's checks to report.
    for (int i = 0; i < 200; ++i)
    {
        runTicks (3);
        reads = readsOnBothThreads (processor);

        if (reads.first.holdsTheSameAs (reads.second))
            break;
    }

    return reads;
}

std::vector<std::thread> HostStateOrderFixture::restoreOnThreeHostThreads (ReverbProcessor& processor, int rounds) const
{
    std::vector<std::thread> threads;
    // Each preset appears in two threads' pairs, so restores of all three presets overlap.
    const std::pair<const juce::MemoryBlock*, const juce::MemoryBlock*> turns[] = { { &hallBlob, &plateBlob }, { &plateBlob, &defaultBlob }, { &defaultBlob, &hallBlob } };

    for (const auto& [a, b] : turns)
        threads.emplace_back ([&processor, rounds, a = a, b = b]
                              {
            for (int i = 0; i < rounds; ++i)
                restoreOnThisThread (processor, i % 2 == 0 ? *a : *b); });

    return threads;
}
