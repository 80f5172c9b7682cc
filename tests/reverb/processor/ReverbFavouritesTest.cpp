#include "InterProcessFileLock.h"
#include "ReverbProcessorFixture.h"

namespace
{
Preset* findPreset (ReverbProcessor& processor, const juce::String& name)
{
    for (auto* preset : processor.getPresetManager().presets)
        if (preset->name == name)
            return preset;

    return nullptr;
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

TEST_F (ReverbProcessorFixture, AFavouriteWhoseStoreFailedIsStoredOnTheMessageThreadOnceTheLockIsFree)
{
    ReverbProcessor processor;
    auto& store = processor.getSettingsStore();
    auto* plate = findPreset (processor, "PLATE");
    ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());

    {
        // Another instance holds the settings lock for longer than a store waits for it.
        const InterProcessFileLock other (store.getLockFile(), std::chrono::milliseconds (0));
        ASSERT_TRUE (other.isLocked());
        plate->setFavourite (true);
        EXPECT_FALSE (processor.getPresetManager().saveFavourites());
    }

    // Stored by a tick, while the instance lives: closing it has nothing left to wait for.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return store.loadStoredFavourites() == std::optional<juce::String> ("FACTORY/PLATE\n"); }));
    EXPECT_TRUE (processor.getPresetManager().getLastFavouritesFailure().isEmpty());
}
