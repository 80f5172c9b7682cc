// The host-state protocol's interleavings, each made to happen every time: a test hook pauses one
// thread at the named point while another does what a host or the user may do right then, and the
// test checks that the other party got through while the first was paused. Every state a host
// reads, on any thread, must be whole: exactly one restored state, or one preset's values with its
// name and flag.
#include "HostStateOrderSupport.h"

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <thread>

TEST_F (HostStateOrderFixture, ATickPickedBeforeAHostThreadDestroysTheProcessorNeverReachesIt)
{
    // The processor lives in storage of the test's own, so that what a late tick would touch is
    // cleared memory rather than memory given to something else.
    const std::align_val_t alignment { alignof (ReverbProcessor) };
    auto* storage = static_cast<unsigned char*> (::operator new (sizeof (ReverbProcessor), alignment));
    auto* processor = new (storage) ReverbProcessor();
    runTicks (3);

    std::atomic<bool> destroyed { false }, tickerDeleted { false }, tickerDeletedDuringThePickedTick { false };
    InstalledHooks hooks;
    hooks.tickerDeleted = [&]
    { tickerDeleted = true; };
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

        // The picked tick goes on in its timer: that must still be there.
        tickerDeletedDuringThePickedTick = tickerDeleted.load();
    };
    hooks.install();

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return destroyed.load(); }));
    EXPECT_FALSE (tickerDeletedDuringThePickedTick) << "the timer went with the processor, on the destroying thread";
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return tickerDeleted.load(); }))
        << "the timer is deleted on this thread";
    ::operator delete (storage, alignment);
}

//==============================================================================
namespace
{
/** What the other party does while a host thread's restore of HALL is paused after it published
    its state (outside the bridge's lock), and what the reads must show. */
struct WhileARestoreAnnounces
{
    const char* name;
    /** The other party's action on the message thread (it may start threads of its own or set
        further hooks); returns the states read meanwhile. */
    std::function<std::vector<StateRead> (HostStateOrderFixture&, ReverbProcessor&, InstalledHooks&)> act;
    /** The state each read meanwhile holds, and the state once the ticks have carried it over. */
    const StateRead HostStateOrderFixture::*readMeanwhile;
    const StateRead HostStateOrderFixture::*settled;
};

std::ostream& operator<< (std::ostream& out, const WhileARestoreAnnounces& row) { return out << row.name; }

struct RestoreAnnouncing : public HostStateOrderFixture, public ::testing::WithParamInterface<WhileARestoreAnnounces>
{
};

const WhileARestoreAnnounces whileARestoreAnnounces[] = {
    // The restore published HALL before it paused: a read on any thread is HALL, and the message
    // thread's ticks and reads leave it so (its own state names DEFAULT with HALL's values).
    { "AHostThreadReads", [] (HostStateOrderFixture&, ReverbProcessor& processor, InstalledHooks&)
      { return std::vector<StateRead> { readOf (runWhileTheMessageThreadWaits ([&]
                                                                               { return ReverbProcessorFixture::stateOf (processor); })) }; },
      &HostStateOrderFixture::hall,
      &HostStateOrderFixture::hall },
    { "TheMessageThreadTicksAndReads", [] (HostStateOrderFixture&, ReverbProcessor& processor, InstalledHooks&)
      {
          runTicks (3);
          const auto [there, here] = HostStateOrderFixture::readsOnBothThreads (processor);
          return std::vector<StateRead> { there, here };
      },
      &HostStateOrderFixture::hall,
      &HostStateOrderFixture::hall },
    // A later change wins, whichever thread makes it. While the load is under way, a host thread
    // reads the restore (newer than the message thread's own state until the load is published).
    { "TheMessageThreadLoadsAPreset", [] (HostStateOrderFixture&, ReverbProcessor& processor, InstalledHooks& hooks)
      {
          std::vector<StateRead> reads;
          hooks.afterLoadWrites = [&]
          { reads.push_back (readOf (runWhileTheMessageThreadWaits ([&]
                                                                    { return ReverbProcessorFixture::stateOf (processor); }))); };
          EXPECT_TRUE (processor.getPresetManager().selectPresetByName ("Plate", true));
          hooks.afterLoadWrites = nullptr;
          EXPECT_EQ (reads.size(), 1u);
          return reads;
      },
      &HostStateOrderFixture::hall,
      &HostStateOrderFixture::plate },
    { "ASecondHostThreadRestores", [] (HostStateOrderFixture& fixture, ReverbProcessor& processor, InstalledHooks&)
      {
          std::thread second ([&]
                              { HostStateOrderFixture::restoreOnThisThread (processor, fixture.plateBlob); });
          second.join();
          return std::vector<StateRead> { HostStateOrderFixture::readsOnBothThreads (processor).first };
      },
      &HostStateOrderFixture::plate,
      &HostStateOrderFixture::plate },
};
} // namespace

TEST_P (RestoreAnnouncing, EveryReadIsWholeAndTheLaterStateWins)
{
    const auto& row = GetParam();
    ReverbProcessor processor;
    juce::WaitableEvent restorePaused, otherPartyDone;
    std::atomic<bool> otherPartyGotThrough { false };
    std::atomic<int> reached { 0 };
    InstalledHooks hooks;
    hooks.afterRestoreWrites = [&]
    {
        if (reached++ > 0)
            return; // the other party's own restore

        restorePaused.signal();
        otherPartyGotThrough = otherPartyDone.wait (interleavingBoundMs);
    };
    hooks.install();

    std::thread host ([&]
                      { restoreOnThisThread (processor, hallBlob); });
    ASSERT_TRUE (restorePaused.wait (interleavingBoundMs));
    const auto readsMeanwhile = row.act (*this, processor, hooks);
    otherPartyDone.signal();
    host.join();

    EXPECT_TRUE (otherPartyGotThrough) << "the other party waited for the paused restore";

    for (const auto& read : readsMeanwhile)
        EXPECT_TRUE (isOneOf (read, { &(this->*row.readMeanwhile) }));

    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &(this->*row.settled) }));
    EXPECT_TRUE (there.holdsTheSameAs (here)) << here.describe();
}

INSTANTIATE_TEST_SUITE_P (OtherParties, RestoreAnnouncing, ::testing::ValuesIn (whileARestoreAnnounces), [] (const auto& row)
                          { return std::string (row.param.name); });

//==============================================================================
TEST_F (HostStateOrderFixture, ALoadThatAHostRestoreOvertookLeavesTheRestore)
{
    ReverbProcessor processor;
    std::atomic<int> reached { 0 };
    InstalledHooks hooks;
    hooks.afterChangeBegins = [&]
    {
        // The load of PLATE has begun; a host thread restores HALL, whole, before its writes.
        if (reached++ == 0)
            runWhileTheMessageThreadWaits ([&]
                                           { restoreOnThisThread (processor, hallBlob); });
    };
    hooks.install();

    processor.getPresetManager().selectPresetByName ("Plate", true);
    ASSERT_EQ (reached.load(), 1);

    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &hall }));
    EXPECT_TRUE (there.holdsTheSameAs (here)) << here.describe();
}

TEST_F (HostStateOrderFixture, ARestoreThatEndsJustBeforeAPublishIsNotOverwritten)
{
    ReverbProcessor processor;
    std::atomic<int> reached { 0 };
    InstalledHooks hooks;
    hooks.beforePublish = [&]
    {
        // The message thread took no hand-over and is about to publish its own state (DEFAULT);
        // a host thread restores HALL, whole, meanwhile.
        if (reached++ == 0)
            runWhileTheMessageThreadWaits ([&]
                                           { restoreOnThisThread (processor, hallBlob); });
    };
    hooks.install();

    const auto here = readOf (stateOf (processor));
    ASSERT_EQ (reached.load(), 1);
    const auto there = readOf (runWhileTheMessageThreadWaits ([&]
                                                              { return stateOf (processor); }));
    EXPECT_TRUE (isOneOf (here, { &hall }));
    EXPECT_TRUE (isOneOf (there, { &hall }));
    EXPECT_TRUE (isOneOf (settledReads (processor).first, { &hall }));
}

namespace
{
/** Stands in for the host and the editor: the last value each parameter's listeners heard. */
struct LastValuesHeard : public juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int index, float value) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        last[index] = value;
    }

    void parameterGestureChanged (int, bool) override {}

    std::mutex lock;
    std::map<int, float> last;
};
} // namespace

TEST_F (HostStateOrderFixture, AnAnnouncementOvertakenByALaterRestoreEndsWithTheLaterValues)
{
    ReverbProcessor processor;
    LastValuesHeard heard;
    for (auto* parameter : processor.getParameters())
        parameter->addListener (&heard);

    std::atomic<int> reached { 0 };
    InstalledHooks hooks;
    hooks.announcingValue = [&]
    {
        // HALL's restore has read its first value for the listeners; PLATE's restore stores and
        // announces all of its values before they hear it.
        if (reached++ == 0)
        {
            std::thread later ([&]
                               { restoreOnThisThread (processor, plateBlob); });
            later.join();
        }
    };
    hooks.install();

    std::thread host ([&]
                      { restoreOnThisThread (processor, hallBlob); });
    host.join();
    ASSERT_GT (reached.load(), 1);

    // What the listeners (the host, the editor) last heard is what the parameters hold: PLATE's.
    for (auto* parameter : processor.getParameters())
    {
        if (heard.last.count (parameter->getParameterIndex()) > 0)
        {
            EXPECT_EQ (heard.last[parameter->getParameterIndex()], parameter->getValue()) << parameter->getName (100);
        }
    }

    for (auto* parameter : processor.getParameters())
        parameter->removeListener (&heard);

    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &plate }));
    EXPECT_TRUE (isOneOf (here, { &plate }));
}

TEST_F (HostStateOrderFixture, ANameOrFlagChangedAloneReachesHostThreadsAtTheNextTick)
{
    // SAVE AS makes the state a preset of its own: a new name and no mark, with no parameter moved.
    ReverbProcessor processor;
    setPlain (processor, "RoomSize", 33.0f);
    settledReads (processor);
    auto& presets = processor.getPresetManager();
    ASSERT_TRUE (presets.savePreset ("Mine", {}));
    ASSERT_TRUE (presets.adoptSavedPreset());

    auto mine = fresh.editedTo ("RoomSize", 33.0);
    mine.presetName = "MINE";
    mine.modified = false;

    // The ticks alone carry it over: no read on the message thread publishes it first.
    const auto readThere = [&]
    { return readOf (runWhileTheMessageThreadWaits ([&]
                                                    { return stateOf (processor); })); };
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return readThere().holdsTheSameAs (mine); }));
    EXPECT_TRUE (isOneOf (readThere(), { &mine }));
    EXPECT_TRUE (isOneOf (readOf (stateOf (processor)), { &mine }));
}

TEST_F (HostStateOrderFixture, AHostThreadDestroyingTheProcessorWaitsForARunningTick)
{
    auto processor = std::make_unique<ReverbProcessor>();
    setPlain (*processor, "RoomSize", 33.0f); // the next tick publishes
    juce::WaitableEvent ticksStopped;
    std::atomic<bool> destroyed { false }, stoppedDuringTheTick { false };
    std::thread destroyer;
    InstalledHooks hooks;
    hooks.ticksStopped = [&] { ticksStopped.signal(); };
    hooks.beforePublish = [&]
    {
        if (destroyer.joinable())
            return;

        // Inside the tick, on the message thread: a host thread destroys the processor meanwhile.
        // Its destructor must not get past stopping the ticks while this one runs (a second is far
        // longer than a destructor that did not wait needs to get there).
        destroyer = std::thread ([&]
                                 {
            processor.reset();
            destroyed = true; });
        stoppedDuringTheTick = ticksStopped.wait (1000);
    };
    hooks.install();

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return destroyed.load(); }));
    destroyer.join();
    EXPECT_FALSE (stoppedDuringTheTick);
}

TEST_F (HostStateOrderFixture, AStateReadFromInsideALoadIsTheStateBeforeIt)
{
    ReverbProcessor processor;
    std::vector<StateRead> readsDuringTheLoad;
    InstalledHooks hooks;
    hooks.afterLoadWrites = [&]
    {
        // The message thread has written the preset's values; the preset is not yet current. A host
        // thread reads, and so does a host called back on this thread (as it hears of the values).
        const auto [there, here] = readsOnBothThreads (processor);
        readsDuringTheLoad = { there, here };
    };
    hooks.install();

    ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Plate", true));
    ASSERT_EQ (readsDuringTheLoad.size(), 2u);
    EXPECT_TRUE (isOneOf (readsDuringTheLoad[0], { &fresh }));
    EXPECT_TRUE (isOneOf (readsDuringTheLoad[1], { &fresh }));

    // Once the preset is current, the message thread reads it at once and host threads after a tick.
    EXPECT_TRUE (isOneOf (readOf (stateOf (processor)), { &plate }));
    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &plate }));
    EXPECT_TRUE (isOneOf (here, { &plate }));
}

TEST_F (HostStateOrderFixture, EveryStateReadBesideRestoresOnThreeHostThreadsIsWhole)
{
    ReverbProcessor processor;
    constexpr int rounds = 200;
    std::atomic<bool> restoring { true };
    std::atomic<int> tornThere { 0 }, readsThere { 0 };
    int tornHere = 0, readsHere = 0;

    auto restorers = restoreOnThreeHostThreads (processor, rounds);
    std::thread reader ([&]
                        {
        while (restoring)
        {
            const auto whole = isOneOf (readOf (stateOf (processor)), { &fresh, &hall, &plate });
            if (! whole && tornThere++ == 0)
                ADD_FAILURE() << "on a host thread: " << whole.message();
            ++readsThere;
        } });

    // The message thread takes the hand-overs, reads, and loads presets now and then.
    for (int i = 0; i < 200; ++i)
    {
        if (i % 10 == 0)
            processor.getPresetManager().selectPresetByName (i % 20 == 0 ? "Plate" : "Default", true);

        juce::MessageManager::getInstance()->runDispatchLoopUntil (i % 3);

        const auto whole = isOneOf (readOf (stateOf (processor)), { &fresh, &hall, &plate });
        if (! whole && tornHere++ == 0)
            ADD_FAILURE() << "on the message thread: " << whole.message();
        ++readsHere;
    }

    for (auto& restorer : restorers)
        restorer.join();

    restoring = false;
    reader.join();

    EXPECT_EQ (tornThere.load(), 0) << "of " << readsThere.load() << " reads on a host thread";
    EXPECT_EQ (tornHere, 0) << "of " << readsHere << " reads on the message thread";
    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &fresh, &hall, &plate }));
    EXPECT_TRUE (there.holdsTheSameAs (here)) << here.describe();
}
