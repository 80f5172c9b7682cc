#pragma once

// What the host-state order tests share: the hooks a test installs, what a state read names and
// holds, and the fixture with three presets' states.
#include "HostStateTestHooks.h"
#include "ReverbProcessorFixture.h"

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <thread>
#include <vector>

/** Installs the test's hooks while it lives. The functions are set before install. */
struct InstalledHooks
{
    std::function<void()> afterTimerPick, tickerDeleted, ticksStopped, afterRestoreStores, afterRestoreWrites, announcingValue, afterChangeBegins, afterLoadWrites, beforePublish;

    void install();
    ~InstalledHooks() { HostStateTestHooks::installed = nullptr; }

private:
    HostStateTestHooks::Hooks table;
};

/** What a state names and holds. */
struct StateRead
{
    juce::String presetName;
    bool modified = false;
    std::map<juce::String, double> values;

    bool holdsTheSameAs (const StateRead& other) const;
    /** This state with one value changed and marked modified, as an edit leaves it. */
    StateRead editedTo (const juce::String& id, double value) const;
    juce::String describe() const;
};

inline std::ostream& operator<< (std::ostream& out, const StateRead& read) { return out << read.describe(); }

StateRead readOf (const juce::MemoryBlock& blob);

/** Whether read holds the same as one of the states; the failure names them all. */
::testing::AssertionResult isOneOf (const StateRead& read, std::initializer_list<const StateRead*> states);

/** The state of a fresh instance with that preset loaded. */
juce::MemoryBlock stateOfPreset (const juce::String& name);

void runTicks (int count);

/** Far longer than a paused thread waits for the other party on a loaded machine: a wait that
    reaches it means the interleaving did not happen. */
constexpr int interleavingBoundMs = 30000;

struct HostStateOrderFixture : public ReverbProcessorFixture
{
    juce::MemoryBlock hallBlob = stateOfPreset ("Hall"), plateBlob = stateOfPreset ("Plate"), defaultBlob = stateOfPreset ("Default");
    StateRead hall = readOf (hallBlob), plate = readOf (plateBlob), fresh = readOf (defaultBlob);

    /** The state read on a host thread, and on the message thread. */
    static std::pair<StateRead, StateRead> readsOnBothThreads (ReverbProcessor& processor);

    /** Once the ticks have carried everything over (the state read on a host thread is the one
        read on the message thread, at most 10 s): both reads. */
    static std::pair<StateRead, StateRead> settledReads (ReverbProcessor& processor);

    static void restoreOnThisThread (ReverbProcessor& processor, const juce::MemoryBlock& blob)
    {
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
    }

    /** Three host threads, each restoring two of the three presets' states in turn, rounds times;
        the caller joins them. */
    std::vector<std::thread> restoreOnThreeHostThreads (ReverbProcessor& processor, int rounds) const;
};
