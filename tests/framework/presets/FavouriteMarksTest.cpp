#include "FavouritesText.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

/** The names of the marked user presets, sorted. */
juce::StringArray markedUserPresets (const PresetInstance& instance)
{
    juce::StringArray names;

    for (auto* preset : instance.manager->presets)
        if (preset->kind == PresetKind::userFile && preset->favourite)
            names.add (preset->name);

    names.sort (false);
    return names;
}

juce::StringArray storedLines()
{
    auto lines = FavouritesText::splitLines (PluginSettingsStore().loadFavouritesText());
    lines.sort (false);
    return lines;
}

/** The marks a new instance shows now: a fresh listing's. */
juce::StringArray marksOfAFreshListing()
{
    const PresetInstance fresh;
    return markedUserPresets (fresh);
}

struct StoredLinesCase
{
    const char* what;
    /** Stored before the plug-in starts, beside a line of a preset not listed here. */
    const char* storedLine;
    /** A user preset there from the start, or nothing. */
    const char* existingFile;
    /** The new name a SAVE lists (as typed; the file gets it). */
    const char* savedName;
    /** The listed presets the stored line marks. */
    std::vector<const char*> marked;
    /** The preset starred and unstarred (or unstarred and starred again). */
    const char* toggled;
};

struct FavouriteMarksFixture : public ::testing::Test
{
    PresetSandbox sandbox;
};
} // namespace

// A stored line marks the presets a fresh listing marks by it, whichever step
// listed them, and no step removes a line except unstarring a preset it marks.
TEST_F (FavouriteMarksFixture, EveryStepMarksAsAFreshListingAndRemovesOnlyTheUnmarked)
{
    const StoredLinesCase cases[] = {
        { "this build's line", "USER/\xc3\x84RGER", nullptr, "\xc3\x84rger", { "\xc3\x84RGER" }, "\xc3\x84RGER" },
        { "a C-locale build's line (lower case kept)", "USER/\xc3\xa4RGER", nullptr, "\xc3\xa4rger", { "\xc3\x84RGER" }, "\xc3\x84RGER" },
        { "a Turkish build's line (i as dotted I)", "USER/M\xc4\xb0X", nullptr, "Mix", { "MIX" }, "MIX" },
        { "dotted I stored, both listed", "USER/\xc4\xb0X", "Ix", "\xc4\xb0x", { "\xc4\xb0X" }, "\xc4\xb0X" },
        { "plain I stored, both listed", "USER/IX", "\xc4\xb0x", "Ix", { "IX" }, "\xc4\xb0X" },
        { "plain I stored, dotted one starred", "USER/IX", "Ix", "\xc4\xb0x", { "IX" }, "\xc4\xb0X" },
        { "plain I stored, dotted one saved (marked by its key)", "USER/IX", nullptr, "\xc4\xb0x", { "\xc4\xb0X" }, "\xc4\xb0X" },
    };

    for (const auto& test : cases)
    {
        SCOPED_TRACE (test.what);
        sandbox.getPresetsFolder().deleteRecursively();

        if (test.existingFile != nullptr)
            writeTextFile (sandbox.getPresetsFolder().getChildFile (utf8 (test.existingFile) + ".rbprs"), "<plist/>");

        // As a user's library is: the folders have not changed for an hour.
        const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
        ASSERT_TRUE (sandbox.getPresetsFolder().createDirectory().wasOk());
        ASSERT_TRUE (sandbox.getPresetsFolder().setLastModificationTime (anHourAgo));
        ASSERT_TRUE (sandbox.getUserDataFolder().setLastModificationTime (anHourAgo));
        ASSERT_TRUE (PluginSettingsStore().saveFavouritesText (utf8 (test.storedLine) + "\nPACK/NOT LISTED HERE\n"));
        const auto linesAtStart = storedLines();
        juce::StringArray expected;

        for (const auto* name : test.marked)
            expected.add (utf8 (name));

        auto instance = std::make_unique<PresetInstance>();

        // SAVE AS lists the new preset, SAVE lists it again: marked from the stored line as a fresh listing marks it.
        ASSERT_TRUE (instance->manager->savePreset (utf8 (test.savedName), {}));
        EXPECT_EQ (markedUserPresets (*instance), expected) << "after SAVE AS";
        EXPECT_EQ (markedUserPresets (*instance), marksOfAFreshListing()) << "after SAVE AS";
        EXPECT_EQ (storedLines(), linesAtStart) << "after SAVE AS";

        ASSERT_TRUE (instance->manager->savePreset (utf8 (test.savedName), {}));
        EXPECT_EQ (markedUserPresets (*instance), expected) << "after SAVE";
        EXPECT_EQ (markedUserPresets (*instance), marksOfAFreshListing()) << "after SAVE";
        EXPECT_EQ (storedLines(), linesAtStart) << "after SAVE";

        // Closing after the SAVEs changes nothing stored.
        instance.reset();
        EXPECT_EQ (storedLines(), linesAtStart) << "after close";
        instance = std::make_unique<PresetInstance>();
        EXPECT_EQ (markedUserPresets (*instance), expected) << "reopened";

        // The star flips the toggled preset's mark alone, twice; every line that marks it goes when it is unstarred.
        auto* toggled = instance->find (utf8 (test.toggled));
        ASSERT_NE (toggled, nullptr);
        const auto marksBefore = markedUserPresets (*instance);

        for (const auto* step : { "first star click", "second star click" })
        {
            toggled->setFavourite (! toggled->favourite);
            ASSERT_TRUE (instance->manager->saveFavourites()) << step;
            const auto marks = markedUserPresets (*instance);
            EXPECT_EQ (marks.contains (toggled->name), toggled->favourite) << step;
            EXPECT_EQ (marks, marksOfAFreshListing()) << step;
            EXPECT_TRUE (storedLines().contains ("PACK/NOT LISTED HERE")) << step;
        }

        EXPECT_EQ (markedUserPresets (*instance), marksBefore);

        // Closing stores nothing more; a new instance shows the same marks.
        const auto linesBeforeClose = storedLines();
        instance.reset();
        EXPECT_EQ (storedLines(), linesBeforeClose) << "after close";
        EXPECT_EQ (marksOfAFreshListing(), marksBefore) << "in a fresh instance";
    }
}
