#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
/** Each listed user preset as "NAME file *" (the star when it is a favourite), sorted. */
juce::StringArray userPresetLines (const PresetInstance& instance)
{
    juce::StringArray lines;

    for (auto* preset : instance.manager->presets)
        if (preset->kind == PresetKind::userFile)
            lines.add (preset->name + " " + juce::File (preset->path).getRelativePathFrom (juce::File (preset->path).getParentDirectory().getParentDirectory()) + (preset->favourite ? " *" : ""));

    lines.sort (false);
    return lines;
}

struct PresetUserScanFixture : public ::testing::Test
{
    /** As a user's library is: the folders have not changed for an hour. */
    void letTheFoldersRest()
    {
        const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
        ASSERT_TRUE (sandbox.getPresetsFolder().setLastModificationTime (anHourAgo));
        ASSERT_TRUE (sandbox.getUserDataFolder().setLastModificationTime (anHourAgo));
    }

    PresetSandbox sandbox;
};
} // namespace

TEST_F (PresetUserScanFixture, AfterEachSaveOrDeleteTheListsAreThoseAFreshListingGives)
{
    const auto presets = sandbox.getPresetsFolder();
    const auto legacy = sandbox.getUserDataFolder();

    for (const auto* name : { "Alpha", "Beta", "Shared", "SHARED", "Both" })
        writeTextFile (presets.getChildFile (juce::String (name) + ".rbprs"), "<plist/>");

    for (const auto* name : { "Old", "Both" })
        writeTextFile (legacy.getChildFile (juce::String (name) + ".rbprs"), "<plist/>");

    ASSERT_TRUE (PluginSettingsStore().saveFavouritesText ("USER/ALPHA\nUSER/GAMMA\nUSER/OLD\n"));
    letTheFoldersRest();
    PresetInstance instance;
    auto& manager = *instance.manager;

    const struct
    {
        const char* step;
        std::function<bool()> take;
    } steps[] = {
        { "save a new name a stored favourite names", [&]
          { return manager.savePreset ("Gamma", {}); } },
        { "save over a file in another letter case", [&]
          { return manager.savePreset ("alpha", {}); } },
        { "save a name two files share", [&]
          { return manager.savePreset ("shared", {}); } },
        { "save a name of the older location", [&]
          { return manager.savePreset ("Old", {}); } },
        { "save a name hidden in the older location", [&]
          { return manager.savePreset ("Both", {}); } },
        { "delete", [&]
          { return manager.deletePreset (instance.find ("BETA")); } },
        { "delete a favourite", [&]
          { return manager.deletePreset (instance.find ("OLD")); } },
        { "delete one of two files of a name", [&]
          { return manager.deletePreset (instance.find ("SHARED")); } },
    };

    for (const auto& step : steps)
    {
        ASSERT_TRUE (step.take()) << step.step;
        PresetInstance fresh;
        EXPECT_EQ (instance.presetNames(), fresh.presetNames()) << step.step;
        EXPECT_EQ (userPresetLines (instance), userPresetLines (fresh)) << step.step;
    }

    EXPECT_FALSE (legacy.getChildFile ("Old.rbprs").exists());
    EXPECT_FALSE (legacy.getChildFile ("Both.rbprs").exists());
    EXPECT_TRUE (presets.getChildFile ("Alpha.rbprs").existsAsFile());
    EXPECT_FALSE (presets.getChildFile ("alpha.rbprs").exists());
}

TEST_F (PresetUserScanFixture, ASaveOrDeleteReadsTheFoldersAgainWhenAnotherInstanceChangedThem)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Kept.rbprs"), "<plist/>");
    letTheFoldersRest();
    PresetInstance first, second;
    const auto files = [this]
    { return sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFiles); };

    // The second instance finds the first one's file by the folder's new stamp.
    ASSERT_TRUE (first.manager->savePreset ("Shared", {}));
    EXPECT_TRUE (second.manager->wouldReplaceUserPreset ("SHARED"));
    ASSERT_TRUE (second.manager->savePreset ("shared", {}));
    EXPECT_EQ (files(), 2);
    EXPECT_TRUE (sandbox.getPresetsFolder().getChildFile ("Shared.rbprs").existsAsFile());

    // A preset the other instance deleted leaves the lists at the next delete here.
    ASSERT_TRUE (first.manager->deletePreset (first.find ("KEPT")));
    ASSERT_NE (second.find ("KEPT"), nullptr);
    ASSERT_TRUE (second.manager->deletePreset (second.find ("SHARED")));
    EXPECT_EQ (second.find ("KEPT"), nullptr);
    EXPECT_EQ (files(), 0);
}

// Another process adds, removes or renames a file while a save or a delete
// here is writing (the hook runs just after this instance's own change):
// the next save still sees the folders as they are, asks before replacing
// the other's file and writes into it, and lists what a fresh instance lists;
// so too when the user takes a moment before it (the folders' times are then
// old enough to be trusted when they are read).
TEST_F (PresetUserScanFixture, AnotherProcessesChangeDuringASaveOrDeleteIsSeenByTheNextSave)
{
    const auto folder = sandbox.getPresetsFolder();
    const struct
    {
        const char* what;
        std::function<void()> change;
        bool addsExt1;
    } changes[] = {
        { "a file added", [&]
          { writeTextFile (folder.getChildFile ("ext1.rbprs"), "<plist/>"); },
          true },
        { "a file removed", [&]
          { folder.getChildFile ("Kept.rbprs").deleteFile(); },
          false },
        { "a file renamed", [&]
          { folder.getChildFile ("Kept.rbprs").moveFileTo (folder.getChildFile ("Moved.rbprs")); },
          false },
    };

    for (const auto& change : changes)
    {
        for (const auto& [duringDelete, rested] : { std::pair (false, false), std::pair (true, false), std::pair (false, true), std::pair (true, true) })
        {
            SCOPED_TRACE (juce::String (change.what) + (duringDelete ? " during a delete" : " during a save") + (rested ? ", a moment before the next" : ""));
            folder.deleteRecursively();
            writeTextFile (folder.getChildFile ("Kept.rbprs"), "<plist/>");
            writeTextFile (folder.getChildFile ("Mine.rbprs"), "<plist/>");
            letTheFoldersRest();

            PresetInstance instance;
            auto& manager = *instance.manager;
            manager.onOwnChangeMade = change.change;
            ASSERT_TRUE (duringDelete ? manager.deletePreset (instance.find ("MINE")) : manager.savePreset ("Mine", {}));
            manager.onOwnChangeMade = nullptr;

            if (rested)
                letTheFoldersRest();

            EXPECT_EQ (manager.wouldReplaceUserPreset ("EXT1"), change.addsExt1);
            ASSERT_TRUE (manager.savePreset ("EXT1", {}));
            EXPECT_EQ (folder.getChildFile ("EXT1.rbprs").existsAsFile(), ! change.addsExt1) << "a second file beside the other's";

            const PresetInstance fresh;
            EXPECT_EQ (instance.presetNames(), fresh.presetNames());
            EXPECT_EQ (userPresetLines (instance), userPresetLines (fresh));
        }
    }
}
