// The host-state protocol's interleavings, each made to happen every time: a test hook pauses one
// thread at the named point while another does what a host or the user may do right then. Every
// state a host reads must be whole: exactly one restored state, or one preset's values with its
// name and flag.
#include "HostStateTestHooks.h"
#include "ReverbProcessorFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <thread>

namespace
{
/** Installs the test's hooks while it lives. The functions are set before install. */
struct InstalledHooks
{
    std::function<void()> afterTimerPick, afterRestoreWrites, afterLoadWrites;

    void install()
    {
        table.context = this;
        table.afterTimerPick = [] (void* self) { call (static_cast<InstalledHooks*> (self)->afterTimerPick); };
        table.afterRestoreWrites = [] (void* self) { call (static_cast<InstalledHooks*> (self)->afterRestoreWrites); };
        table.afterLoadWrites = [] (void* self) { call (static_cast<InstalledHooks*> (self)->afterLoadWrites); };
        HostStateTestHooks::installed = &table;
    }

    ~InstalledHooks() { HostStateTestHooks::installed = nullptr; }

private:
    static void call (const std::function<void()>& hook)
    {
        if (hook)
            hook();
    }

    HostStateTestHooks::Hooks table;
};

/** What a state names and holds. */
struct StateRead
{
    juce::String presetName;
    bool modified = false;
    std::map<juce::String, double> values;

    bool holdsTheSameAs (const StateRead& other) const
    {
        if (! presetName.equalsIgnoreCase (other.presetName) || modified != other.modified || values.size() != other.values.size())
            return false;

        for (const auto& [id, value] : values)
        {
            const auto found = other.values.find (id);

            if (found == other.values.end() || std::abs (found->second - value) > 1.0e-3 * std::max (1.0, std::abs (value)))
                return false;
        }

        return true;
    }

    juce::String describe() const
    {
        juce::String text = presetName + (modified ? " (modified):" : ":");
        for (const auto& [id, value] : values)
            text << " " << id << "=" << value;
        return text;
    }
};

StateRead readOf (const juce::MemoryBlock& blob)
{
    StateRead read;
    const auto xml = ReverbProcessorFixture::xmlOf (blob);

    if (xml == nullptr)
        return read;

    read.presetName = xml->getStringAttribute ("PresetName");
    read.modified = xml->getBoolAttribute ("HasPresetBeenModified");

    for (auto* child : xml->getChildIterator())
        read.values[child->getStringAttribute ("id")] = child->getDoubleAttribute ("value");

    return read;
}

/** The state of a fresh instance with that preset loaded. */
juce::MemoryBlock stateOfPreset (const juce::String& name)
{
    ReverbProcessor source;
    EXPECT_TRUE (source.getPresetManager().selectPresetByName (name, true)) << name;
    return ReverbProcessorFixture::stateOf (source);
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

/** The pause a hook holds its thread for while the other thread acts: a thread that has to wait
    for the paused one (our own lock) goes on once it is over. */
constexpr int pauseMs = 1000;

void runTicks (int count)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (count * PluginProcessor::timerPeriodMs);
}

struct HostStateOrderFixture : public ReverbProcessorFixture
{
    juce::MemoryBlock hallBlob = stateOfPreset ("Hall"), plateBlob = stateOfPreset ("Plate"), defaultBlob = stateOfPreset ("Default");
    StateRead hall = readOf (hallBlob), plate = readOf (plateBlob), fresh = readOf (defaultBlob);

    /** Once the ticks have carried everything over (the state read on a host thread is the one
        read on the message thread, at most 10 s): both reads. */
    static std::pair<StateRead, StateRead> settledReads (ReverbProcessor& processor)
    {
        std::pair<StateRead, StateRead> reads;

        for (int i = 0; i < 200; ++i)
        {
            runTicks (3);
            reads = { readOf (runWhileTheMessageThreadWaits ([&] { return stateOf (processor); })), readOf (stateOf (processor)) };

            if (reads.first.holdsTheSameAs (reads.second))
                break;
        }

        return reads;
    }
};
} // namespace

TEST_F (HostStateOrderFixture, ATickPickedBeforeAHostThreadDestroysTheProcessorNeverReachesIt)
{
    // The processor lives in storage of the test's own, so that what a late tick would touch is
    // cleared memory rather than memory given to something else.
    const std::align_val_t alignment { alignof (ReverbProcessor) };
    auto* storage = static_cast<unsigned char*> (::operator new (sizeof (ReverbProcessor), alignment));
    auto* processor = new (storage) ReverbProcessor();
    runTicks (3);

    std::atomic<bool> destroyed { false };
    InstalledHooks hooks;
    hooks.afterTimerPick = [&]
    {
        if (destroyed)
            return;

        // The message thread is here: JUCE's timer thread has picked the tick and let its lock go.
        runWhileTheMessageThreadWaits ([&]
                       {
            processor->~ReverbProcessor();
            std::memset (storage, 0, sizeof (ReverbProcessor));
            destroyed = true; });
    };
    hooks.install();

    EXPECT_TRUE (runMessageLoopUntil ([&] { return destroyed.load(); }));
    runTicks (3); // the picked tick goes on, and the timer is deleted on this thread
    ::operator delete (storage, alignment);
}

TEST_F (HostStateOrderFixture, APresetLoadedWhileAHostThreadRestoresLeavesOneOfThem)
{
    ReverbProcessor processor;
    juce::WaitableEvent restorePaused, loaded;
    InstalledHooks hooks;
    hooks.afterRestoreWrites = [&]
    {
        restorePaused.signal();
        loaded.wait (pauseMs);
    };
    hooks.install();

    std::thread host ([&] { processor.setStateInformation (hallBlob.getData(), (int) hallBlob.getSize()); });
    ASSERT_TRUE (restorePaused.wait (30000));
    processor.getPresetManager().selectPresetByName ("Plate", true);
    loaded.signal();
    host.join();

    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &hall, &plate }));
    EXPECT_TRUE (there.holdsTheSameAs (here)) << here.describe();
}

TEST_F (HostStateOrderFixture, TwoHostThreadsRestoringAtOnceLeaveOneOfTheirStates)
{
    ReverbProcessor processor;
    juce::WaitableEvent firstPaused, secondDone;
    std::atomic<int> reached { 0 };
    InstalledHooks hooks;
    hooks.afterRestoreWrites = [&]
    {
        if (reached++ > 0)
            return;

        firstPaused.signal();
        secondDone.wait (pauseMs);
    };
    hooks.install();

    std::thread first ([&] { processor.setStateInformation (hallBlob.getData(), (int) hallBlob.getSize()); });
    ASSERT_TRUE (firstPaused.wait (30000));
    std::thread second ([&]
                        {
        processor.setStateInformation (plateBlob.getData(), (int) plateBlob.getSize());
        secondDone.signal(); });
    first.join();
    second.join();

    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &hall, &plate }));
    EXPECT_TRUE (there.holdsTheSameAs (here)) << here.describe();
}

TEST_F (HostStateOrderFixture, AStateReadWhileAHostThreadRestoresIsTheStateBeforeOrAfter)
{
    ReverbProcessor processor;
    juce::WaitableEvent restorePaused, readDone;
    InstalledHooks hooks;
    hooks.afterRestoreWrites = [&]
    {
        restorePaused.signal();
        readDone.wait (pauseMs);
    };
    hooks.install();

    std::thread host ([&] { processor.setStateInformation (hallBlob.getData(), (int) hallBlob.getSize()); });
    ASSERT_TRUE (restorePaused.wait (30000));
    std::thread reader ([&]
                        {
        const auto read = readOf (stateOf (processor));
        readDone.signal();
        EXPECT_TRUE (isOneOf (read, { &fresh, &hall })); });
    reader.join();
    host.join();
}

TEST_F (HostStateOrderFixture, AStateReadWhileAPresetLoadsNamesWhatItHolds)
{
    ReverbProcessor processor;
    std::vector<StateRead> readDuringTheLoad;
    InstalledHooks hooks;
    hooks.afterLoadWrites = [&]
    {
        // The message thread has written the preset's values; the preset is not yet current.
        readDuringTheLoad.push_back (readOf (runWhileTheMessageThreadWaits ([&] { return stateOf (processor); })));
    };
    hooks.install();

    ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Plate", true));
    ASSERT_EQ (readDuringTheLoad.size(), 1u);
    EXPECT_TRUE (isOneOf (readDuringTheLoad[0], { &fresh, &plate }));

    // Once the preset is current, the next tick publishes it.
    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &plate }));
    EXPECT_TRUE (isOneOf (here, { &plate }));
}

TEST_F (HostStateOrderFixture, EveryStateReadBesideRestoresOnTwoHostThreadsIsWhole)
{
    ReverbProcessor processor;
    constexpr int rounds = 300;
    std::atomic<bool> restoring { true };
    std::atomic<int> torn { 0 }, reads { 0 };

    auto restore = [&] (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
    {
        for (int i = 0; i < rounds; ++i)
        {
            const auto& blob = i % 2 == 0 ? a : b;
            processor.setStateInformation (blob.getData(), (int) blob.getSize());
        }
    };

    std::thread first ([&] { restore (hallBlob, plateBlob); });
    std::thread second ([&] { restore (plateBlob, hallBlob); });
    std::thread reader ([&]
                        {
        while (restoring)
        {
            if (! isOneOf (readOf (stateOf (processor)), { &fresh, &hall, &plate }))
                ++torn;
            ++reads;
        } });

    // The message thread takes the hand-overs meanwhile, and loads presets now and then.
    for (int i = 0; i < 20; ++i)
    {
        runTicks (1);
        processor.getPresetManager().selectPresetByName (i % 2 == 0 ? "Plate" : "Default", true);
    }

    first.join();
    second.join();
    restoring = false;
    reader.join();

    EXPECT_EQ (torn.load(), 0) << "of " << reads.load() << " reads";
    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &fresh, &hall, &plate }));
    EXPECT_TRUE (there.holdsTheSameAs (here)) << here.describe();
}
