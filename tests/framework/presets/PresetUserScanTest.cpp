#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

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
