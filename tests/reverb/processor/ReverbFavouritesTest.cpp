#include "FavouritesText.h"
#include "InterProcessFileLock.h"
#include "ReverbProcessorFixture.h"

#include <atomic>

namespace
{
Preset* findPreset (ReverbProcessor& processor, const juce::String& name)
{
    for (auto* preset : processor.getPresetManager().presets)
        if (preset->name == name)
            return preset;

    return nullptr;
}

/** The names of the presets marked now, sorted. */
juce::StringArray marked (ReverbProcessor& processor)
{
    juce::StringArray names;

    for (auto* preset : processor.getPresetManager().presets)
        if (preset->favourite)
            names.add (preset->name);

    names.sort (false);
    return names;
}

/** Counts the waits for a lock held by another that begin, on any thread, while it lives. */
class LockWaits
{
public:
    LockWaits()
    {
        begun = 0;
        InterProcessFileLock::onWaitBegins = []
        { ++begun; };
    }

    ~LockWaits() { InterProcessFileLock::onWaitBegins = nullptr; }

    int count() const { return begun.load(); }

private:
    static inline std::atomic<int> begun { 0 };
};

/** Holds the settings lock as another process would (flock locks exclude within one process too). */
std::unique_ptr<InterProcessFileLock> holdTheSettingsLock (const SandboxedFolders& folders)
{
    const auto file = PluginSettingsStore().getFile();
    EXPECT_TRUE (file.isAChildOf (folders.root));
    EXPECT_TRUE (file.getParentDirectory().createDirectory());
    auto lock = std::make_unique<InterProcessFileLock> (PluginSettingsStore().getLockFile(), std::chrono::milliseconds (0));
    EXPECT_TRUE (lock->isLocked());
    return lock;
}

int setAsideFiles()
{
    return PluginSettingsStore().getFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*.setaside");
}
} // namespace

TEST_F (ReverbProcessorFixture, FavouritesOutliveTheInstanceThroughTheSettingsStore)
{
    {
        ReverbProcessor processor;
        auto* plate = findPreset (processor, "PLATE");
        ASSERT_NE (plate, nullptr);
        plate->setFavourite (true);
    } // closing the plug-in saves the favourites

    ReverbProcessor reopened;
    auto* plate = findPreset (reopened, "PLATE");
    ASSERT_NE (plate, nullptr);
    EXPECT_TRUE (plate->favourite);
    EXPECT_FALSE (findPreset (reopened, "HALL")->favourite);
    EXPECT_TRUE (reopened.getSettingsStore().getFile().isAChildOf (folders.root));
}

TEST_F (ReverbProcessorFixture, AFavouriteUnmarkedInOneInstanceStaysUnmarkedWhenAnotherSaves)
{
    ReverbProcessor first, second;
    findPreset (first, "PLATE")->setFavourite (true);
    first.getPresetManager().saveFavourites();
    second.loadFavourites();
    ASSERT_TRUE (findPreset (second, "PLATE")->favourite);

    // The last favourite goes: what is stored is the empty text, not nothing.
    findPreset (first, "PLATE")->setFavourite (false);
    first.getPresetManager().saveFavourites();
    EXPECT_EQ (first.getSettingsStore().loadStoredFavourites(), std::optional<juce::String> (juce::String()));

    // The other instance still shows the old mark; its next save must not bring it back.
    findPreset (second, "HALL")->setFavourite (true);
    second.getPresetManager().saveFavourites();
    EXPECT_EQ (second.getSettingsStore().loadFavouritesText(), "FACTORY/HALL\n");
    EXPECT_FALSE (findPreset (second, "PLATE")->favourite);
    EXPECT_TRUE (findPreset (second, "HALL")->favourite);
}

TEST_F (ReverbProcessorFixture, AnEmptyStoredTextUnmarksEveryFavouriteWhileNothingStoredChangesNothing)
{
    ReverbProcessor processor;
    auto* plate = findPreset (processor, "PLATE");
    plate->setFavourite (true);

    ASSERT_FALSE (processor.getSettingsStore().loadStoredFavourites().has_value());
    processor.loadFavourites();
    EXPECT_TRUE (plate->favourite);

    processor.getSettingsStore().saveFavouritesText ({});
    processor.loadFavourites();
    EXPECT_FALSE (plate->favourite);
}

// Another process holds the settings lock from before the stars until after the instance is
// closed: no star waits for it, and the next instance shows every change.
TEST_F (ReverbProcessorFixture, ChangesMadeWhileAnotherHoldsTheLockUntilAfterCloseAreAllShownByTheNextInstance)
{
    {
        ReverbProcessor earlier;
        findPreset (earlier, "HALL")->setFavourite (true);
        ASSERT_TRUE (earlier.getPresetManager().saveFavourites());
    }

    const juce::StringArray stars { "PLATE", "ROOM", "STAGE", "CATHEDRAL", "WHITE PLATE" };
    const juce::StringArray expected { "CATHEDRAL", "PLATE", "ROOM", "STAGE", "WHITE PLATE" };
    const LockWaits waits;
    auto otherProcess = holdTheSettingsLock (folders);

    {
        ReverbProcessor processor;
        ASSERT_EQ (marked (processor), juce::StringArray ("HALL"));
        auto& manager = processor.getPresetManager();

        // As the editor stores each star as it changes; HALL's star goes too.
        for (const auto& name : stars)
        {
            findPreset (processor, name)->setFavourite (true);
            EXPECT_TRUE (manager.saveFavourites()) << name;
        }

        findPreset (processor, "HALL")->setFavourite (false);
        EXPECT_TRUE (manager.saveFavourites());
        EXPECT_EQ (manager.getLastFavouritesFailure(), "");
    }

    // An instance opened while the lock is still held shows them already.
    EXPECT_EQ (marked (*std::make_unique<ReverbProcessor>()), expected);
    otherProcess.reset();

    // The next instance to hold the lock takes them into the settings.
    ReverbProcessor next;
    EXPECT_EQ (marked (next), expected);
    auto stored = FavouritesText::splitLines (next.getSettingsStore().loadFavouritesText());
    stored.sort (false);
    EXPECT_EQ (stored, juce::StringArray ("FACTORY/CATHEDRAL", "FACTORY/PLATE", "FACTORY/ROOM", "FACTORY/STAGE", "FACTORY/WHITE PLATE"));
    EXPECT_EQ (setAsideFiles(), 0);
    EXPECT_EQ (waits.count(), 0) << "a star or a load waited for the lock";
}

// Closing stores what is left (a mark not stored yet) without waiting for another holder of the
// lock, and keeps it for the next instance.
TEST_F (ReverbProcessorFixture, ClosingWhileAnotherHoldsTheLockNeverWaitsForItAndKeepsWhatWasLeft)
{
    const LockWaits waits;
    {
        const auto otherProcess = holdTheSettingsLock (folders);
        ReverbProcessor processor;
        findPreset (processor, "PLATE")->setFavourite (true);
    } // the instance goes first, then the lock

    EXPECT_EQ (waits.count(), 0) << "closing waited for the lock";
    ReverbProcessor reopened;
    EXPECT_EQ (marked (reopened), juce::StringArray ("PLATE"));
}

// Once the settings can be written again, a tick stores what was left while the instance lives:
// closing it has nothing left to wait for.
TEST_F (ReverbProcessorFixture, WhatAStoreLeftIsStoredOnTheMessageThreadOnceTheWayIsClear)
{
    const auto settings = PluginSettingsStore().getFile();
    std::unique_ptr<InterProcessFileLock> otherProcess;

    const struct
    {
        const char* what;
        std::function<void()> block, clear;
    } ways[] = {
        { "the lock held by another", [&]
          { otherProcess = holdTheSettingsLock (folders); },
          [&]
          { otherProcess.reset(); } },
        { "a folder where the settings file belongs", [&]
          { EXPECT_TRUE (settings.getChildFile ("inside").create()); },
          [&]
          { EXPECT_TRUE (settings.deleteRecursively()); } },
    };

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.what);
        settings.deleteFile();
        ReverbProcessor processor;
        auto& manager = processor.getPresetManager();

        way.block();
        findPreset (processor, "PLATE")->setFavourite (true);
        manager.saveFavourites();
        way.clear();

        EXPECT_TRUE (runMessageLoopUntil ([]
                                          { return PluginSettingsStore().loadStoredFavourites() == std::optional<juce::String> ("FACTORY/PLATE\n"); }));
        EXPECT_TRUE (manager.getLastFavouritesFailure().isEmpty());
        EXPECT_EQ (setAsideFiles(), 0);
    }
}

// Two open instances set changes aside in turn, the second after it saw the first's: the later
// change of a preset counts, and neither instance brings back what the other unmarked.
TEST_F (ReverbProcessorFixture, ChangesSetAsideByTwoInstancesAreTakenInInTheOrderTheyWereMade)
{
    auto otherProcess = holdTheSettingsLock (folders);
    ReverbProcessor first, second;

    findPreset (first, "PLATE")->setFavourite (true);
    findPreset (first, "ROOM")->setFavourite (true);
    ASSERT_TRUE (first.getPresetManager().saveFavourites());

    second.loadFavourites(); // as when its browser closes
    ASSERT_EQ (marked (second), juce::StringArray ("PLATE", "ROOM"));
    findPreset (second, "PLATE")->setFavourite (false);
    findPreset (second, "HALL")->setFavourite (true);
    ASSERT_TRUE (second.getPresetManager().saveFavourites());
    ASSERT_EQ (setAsideFiles(), 2);
    otherProcess.reset();

    // Taken in by a third instance, while both writers are still open.
    const juce::StringArray expected { "HALL", "ROOM" };
    EXPECT_EQ (marked (*std::make_unique<ReverbProcessor>()), expected);
    EXPECT_EQ (setAsideFiles(), 0);

    // The writers' own next stores keep it so.
    findPreset (first, "STAGE")->setFavourite (true);
    ASSERT_TRUE (first.getPresetManager().saveFavourites());
    second.loadFavourites();
    EXPECT_EQ (marked (second), juce::StringArray ("HALL", "ROOM", "STAGE"));
    EXPECT_EQ (marked (first), juce::StringArray ("HALL", "ROOM", "STAGE"));
}
