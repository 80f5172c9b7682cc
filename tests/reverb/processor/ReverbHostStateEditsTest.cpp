// Edits (the host's automation on the audio thread, the user's) that land while a restore or a load
// stores its values, and names a restore brings: the state read stays whole, a value moved by an
// edit is always marked modified, and an idle instance's state never changes by itself.
#include "HostStateOrderSupport.h"

#include <thread>

namespace
{
constexpr float automatedRoomSize = 12.0f;

/** Writes RoomSize as the host's automation does, on a thread of its own (it takes no lock of the
    processor's, so it gets through while a restore holds one). */
void automateRoomSize (ReverbProcessor& processor)
{
    std::thread audio ([&]
                       { ReverbProcessorFixture::setPlain (processor, "RoomSize", automatedRoomSize); });
    audio.join();
}
} // namespace

TEST_F (HostStateOrderFixture, AnEditWhileAHostThreadRestoresStoresMarksTheRestoredStateModified)
{
    ReverbProcessor processor;
    InstalledHooks hooks;
    hooks.afterRestoreStores = [&]
    { automateRoomSize (processor); };
    hooks.install();

    std::thread host ([&]
                      { restoreOnThisThread (processor, hallBlob); });
    host.join();

    const auto edited = hall.editedTo ("RoomSize", automatedRoomSize);
    const auto [there, here] = readsOnBothThreads (processor);
    EXPECT_TRUE (isOneOf (there, { &edited }));
    EXPECT_TRUE (isOneOf (here, { &edited }));

    // The tick that hands the restore over to the preset manager keeps the mark.
    const auto settled = settledReads (processor);
    EXPECT_TRUE (isOneOf (settled.first, { &edited }));
    EXPECT_TRUE (isOneOf (settled.second, { &edited }));
    EXPECT_TRUE (processor.getPresetManager().modified);
}

TEST_F (HostStateOrderFixture, AnEditWhileAPresetLoadsMarksTheLoadedPresetModified)
{
    ReverbProcessor processor;
    std::vector<StateRead> readsDuringTheLoad;
    InstalledHooks hooks;
    hooks.afterLoadWrites = [&]
    {
        automateRoomSize (processor);
        // The load is not over: a host thread reads the state from before it.
        readsDuringTheLoad.push_back (readsOnBothThreads (processor).first);
    };
    hooks.install();

    ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Plate", true));
    ASSERT_EQ (readsDuringTheLoad.size(), 1u);
    EXPECT_TRUE (isOneOf (readsDuringTheLoad[0], { &fresh }));

    const auto edited = plate.editedTo ("RoomSize", automatedRoomSize);
    EXPECT_TRUE (isOneOf (readOf (stateOf (processor)), { &edited }));
    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &edited }));
    EXPECT_TRUE (isOneOf (here, { &edited }));
    EXPECT_TRUE (processor.getPresetManager().modified);
}

TEST_F (HostStateOrderFixture, EveryStateReadBesideRestoresAndAutomationIsWholeOrMarkedModified)
{
    ReverbProcessor processor;
    constexpr int rounds = 200;
    std::atomic<bool> running { true };
    std::atomic<int> torn { 0 }, reads { 0 };
    const StateRead* states[] = { &fresh, &hall, &plate };

    // Unmodified: one of the states exactly. Modified: one of them but for RoomSize, the one
    // parameter the automation moves.
    auto check = [&] (const StateRead& read)
    {
        ++reads;

        for (const auto* state : states)
        {
            const auto withAutomation = state->editedTo ("RoomSize", read.values.count ("RoomSize") > 0 ? read.values.at ("RoomSize") : 0.0);

            if (read.holdsTheSameAs (*state) || (read.modified && read.holdsTheSameAs (withAutomation)))
                return;
        }

        if (torn++ == 0)
            ADD_FAILURE() << "torn: " << read.describe();
    };

    auto restorers = restoreOnThreeHostThreads (processor, rounds);
    std::thread audio ([&]
                       {
        for (int i = 0; running; ++i)
            setPlain (processor, "RoomSize", (float) (10 + i % 40)); });
    std::thread reader ([&]
                        {
        while (running)
            check (readOf (stateOf (processor))); });

    for (int i = 0; i < 150; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (i % 3);
        check (readOf (stateOf (processor)));
    }

    for (auto& restorer : restorers)
        restorer.join();

    running = false;
    audio.join();
    reader.join();

    EXPECT_EQ (torn.load(), 0) << "of " << reads.load() << " reads";
}

//==============================================================================
namespace
{
struct RestoringThread
{
    const char* name;
    bool onTheMessageThread;
};

std::ostream& operator<< (std::ostream& out, const RestoringThread& row) { return out << row.name; }

struct EmptyNameRestored : public HostStateOrderFixture, public ::testing::WithParamInterface<RestoringThread>
{
    void restore (ReverbProcessor& processor, const juce::MemoryBlock& blob)
    {
        if (GetParam().onTheMessageThread)
            restoreOnThisThread (processor, blob);
        else
            runWhileTheMessageThreadWaits ([&]
                                           { restoreOnThisThread (processor, blob); });
    }
};
} // namespace

TEST_P (EmptyNameRestored, StaysAsItCameAndTheIdleStateNeverChanges)
{
    ReverbProcessor processor;
    const auto blob = blobOf ("<Parameters PresetName=\"\" HasPresetBeenModified=\"0\"><PARAM id=\"RoomSize\" value=\"37\"/></Parameters>");

    restore (processor, blob);
    const auto first = readsOnBothThreads (processor);
    EXPECT_EQ (first.first.presetName, "");
    EXPECT_TRUE (first.first.holdsTheSameAs (first.second)) << first.second;

    // Idle: the ticks change nothing, and the state written back restores as itself, not as DEFAULT.
    for (int round = 0; round < 3; ++round)
    {
        runTicks (5);
        const auto [there, here] = readsOnBothThreads (processor);
        EXPECT_TRUE (isOneOf (there, { &first.first })) << "round " << round;
        EXPECT_TRUE (isOneOf (here, { &first.first })) << "round " << round;

        restore (processor, stateOf (processor));
    }

    EXPECT_EQ (processor.getPresetManager().currentPreset, nullptr);
    EXPECT_FALSE (processor.getPresetManager().modified);
}

INSTANTIATE_TEST_SUITE_P (Threads, EmptyNameRestored, ::testing::Values (RestoringThread { "OnTheMessageThread", true }, RestoringThread { "OnAHostThread", false }), [] (const auto& row)
                          { return std::string (row.param.name); });

//==============================================================================
namespace
{
/** An edit as the host's automation makes it: the value is stored first and counted only when the
    parameter's listeners hear of it (here when the test says so). */
struct EditInFlight
{
    juce::RangedAudioParameter& parameter;

    void store() { parameter.setValue (parameter.convertTo0to1 (automatedRoomSize)); }
    void beHeardOf()
    {
        std::thread audio ([this]
                           { parameter.sendValueChangedMessageToListeners (parameter.getValue()); });
        audio.join();
    }
};

enum class Operation
{
    none,
    hostThreadRestoresHall,
    hostThreadRestoresHallOvertakenByPlate, // the edit is stored after PLATE's restore
    messageThreadLoadsPlate
};

struct EditStoredAt
{
    const char* name;
    std::function<void()> InstalledHooks::*point;
    Operation operation;
    const StateRead HostStateOrderFixture::*loaded;
};

std::ostream& operator<< (std::ostream& out, const EditStoredAt& row) { return out << row.name; }

struct EditNotCountedYet : public HostStateOrderFixture, public ::testing::WithParamInterface<EditStoredAt>
{
};
} // namespace

TEST_P (EditNotCountedYet, IsInNoStateReadUnmarked)
{
    const auto& row = GetParam();
    ReverbProcessor processor;
    EditInFlight edit { *processor.parameters.getParameter ("RoomSize") };
    std::atomic<bool> stored { false };
    InstalledHooks hooks;
    hooks.*row.point = [&]
    {
        if (stored.exchange (true))
            return;

        if (row.operation == Operation::hostThreadRestoresHallOvertakenByPlate)
        {
            std::thread later ([&]
                               { restoreOnThisThread (processor, plateBlob); });
            later.join();
        }

        edit.store();
    };
    hooks.install();

    if (row.operation == Operation::messageThreadLoadsPlate)
    {
        ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Plate", true));
    }
    else if (row.operation != Operation::none)
    {
        std::thread host ([&]
                          { restoreOnThisThread (processor, hallBlob); });
        host.join();
    }

    // Until the edit is counted, a read gives the state from before it or the state with it, marked;
    // the ticks meanwhile keep the mark.
    const auto& loaded = this->*row.loaded;
    const auto edited = loaded.editedTo ("RoomSize", automatedRoomSize);

    for (int round = 0; round < 2; ++round)
    {
        const auto [there, here] = readsOnBothThreads (processor);
        EXPECT_TRUE (isOneOf (there, { &fresh, &loaded, &edited })) << "round " << round;
        EXPECT_TRUE (isOneOf (here, { &fresh, &loaded, &edited })) << "round " << round;
        runTicks (3);
    }

    ASSERT_TRUE (stored);
    edit.beHeardOf();
    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &edited }));
    EXPECT_TRUE (isOneOf (here, { &edited }));
    EXPECT_TRUE (processor.getPresetManager().modified);
}

INSTANTIATE_TEST_SUITE_P (HostState,
                          EditNotCountedYet,
                          ::testing::Values (EditStoredAt { "WhileARestoreStores", &InstalledHooks::afterRestoreStores, Operation::hostThreadRestoresHall, &HostStateOrderFixture::hall },
                                             EditStoredAt { "WhileARestoreAnnounces", &InstalledHooks::announcingValue, Operation::hostThreadRestoresHall, &HostStateOrderFixture::hall },
                                             EditStoredAt { "WhileAnOvertakenRestoreAnnounces", &InstalledHooks::announcingValue, Operation::hostThreadRestoresHallOvertakenByPlate, &HostStateOrderFixture::plate },
                                             EditStoredAt { "WhileALoadAnnounces", &InstalledHooks::announcingValue, Operation::messageThreadLoadsPlate, &HostStateOrderFixture::plate },
                                             EditStoredAt { "AsALoadIsPublished", &InstalledHooks::beforePublish, Operation::messageThreadLoadsPlate, &HostStateOrderFixture::plate },
                                             EditStoredAt { "AsTheMessageThreadPublishesItsOwnState", &InstalledHooks::beforePublish, Operation::none, &HostStateOrderFixture::fresh }),
                          [] (const auto& row)
                          { return std::string (row.param.name); });

//==============================================================================
namespace
{
/** An edit that writes the very value a restore or a load has just stored: no value tells it
    apart, only its count. Like any other edit after a state was set, it marks the state modified. */
struct SameValueEditAt
{
    const char* name;
    std::function<void()> InstalledHooks::*point;
    bool hostThreadRestoresHall; // otherwise the message thread loads PLATE
};

std::ostream& operator<< (std::ostream& out, const SameValueEditAt& row) { return out << row.name; }

struct SameValueEdit : public HostStateOrderFixture, public ::testing::WithParamInterface<SameValueEditAt>
{
};
} // namespace

TEST_P (SameValueEdit, MarksTheStateModifiedAndTheMarkStays)
{
    const auto& row = GetParam();
    ReverbProcessor processor;
    const auto& loaded = row.hostThreadRestoresHall ? hall : plate;
    const auto value = (float) loaded.values.at ("RoomSize");
    std::atomic<int> edits { 0 };
    InstalledHooks hooks;
    hooks.*row.point = [&]
    {
        if (edits++ > 0)
            return;

        std::thread audio ([&]
                           { setPlain (processor, "RoomSize", value); });
        audio.join();
    };
    hooks.install();

    auto edited = loaded;
    edited.modified = true;

    if (row.hostThreadRestoresHall)
    {
        std::thread host ([&]
                          { restoreOnThisThread (processor, hallBlob); });
        host.join();

        // Read on a host thread before any tick: the edit counts already.
        const auto there = readOf (runWhileTheMessageThreadWaits ([&]
                                                                  { return stateOf (processor); }));
        EXPECT_TRUE (isOneOf (there, { &edited }));
    }
    else
    {
        ASSERT_TRUE (processor.getPresetManager().selectPresetByName ("Plate", true));
    }

    ASSERT_EQ (edits.load(), 1);
    EXPECT_TRUE (isOneOf (readOf (stateOf (processor)), { &edited }));

    // The ticks that hand the state over and publish it keep the mark.
    const auto [there, here] = settledReads (processor);
    EXPECT_TRUE (isOneOf (there, { &edited }));
    EXPECT_TRUE (isOneOf (here, { &edited }));
    EXPECT_TRUE (processor.getPresetManager().modified);
}

INSTANTIATE_TEST_SUITE_P (HostState,
                          SameValueEdit,
                          ::testing::Values (SameValueEditAt { "WhileARestoreStores", &InstalledHooks::afterRestoreStores, true },
                                             SameValueEditAt { "AfterARestorePublishes", &InstalledHooks::afterRestoreWrites, true },
                                             SameValueEditAt { "WhileALoadWrites", &InstalledHooks::afterLoadWrites, false }),
                          [] (const auto& row)
                          { return std::string (row.param.name); });
