/*
 * Tests how PresetManager orders, filters and marks presets. Directories sort built-ins first,
 * then packs, then plain folders. Presets sort "DEFAULT" first, then by code point. Filtering
 * combines directory, categories and search text. Favourites persist as text lines through
 * PluginSettingsStore, merged across instances. Categories of user and folder presets arrive later
 * from a background reader, taken over by takeOverCategoriesOnceRead. Each test writes its preset
 * files before creating a PresetInstance, so the initial scan sees them.
 */
#include "NameFold.h"
#include "PresetNameTable.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace
{
// Keeps list order, so one comparison checks both membership and sorting.
juce::StringArray namesOf (const std::vector<Preset*>& presets)
{
    juce::StringArray names;

    for (auto* preset : presets)
        names.add (preset->name);

    return names;
}

// Linear search by the listed, upper-cased name; returns nullptr when no directory has it.
PresetDirectory* findDirectory (const PresetManager& manager, const juce::String& name)
{
    for (auto* directory : manager.directories)
        if (directory->name == name)
            return directory;

    return nullptr;
}

// Reads through a fresh store, so the result is what reached disk rather than any manager's
// in-memory state.
juce::String storedFavourites()
{
    PluginSettingsStore store;
    return store.loadFavouritesText();
}

// Every test gets its own sandbox, so files and stored favourites never leak between tests.
struct PresetListsFixture : public ::testing::Test
{
    PresetSandbox sandbox;
};
} // namespace

TEST (PresetOrder, DirectoriesSortByTypeThenPacksThenName)
{
    // As the expected result shows, kinds 0, 1 and 2 list as ALL, USER and FAVOURITES, while path
    // directories take their upper-cased last component.
    PresetDirectory all (0, ""), user (1, ""), favourites (2, "");
    PresetDirectory zebraPack ("/p/Zebra"), alphaFolder ("/p/Alpha"), betaPack ("/p/Beta");
    zebraPack.packInfo.isPack = true;
    betaPack.packInfo.isPack = true;

    // The input is shuffled on purpose; packs BETA and ZEBRA must come before folder ALPHA even
    // though ALPHA sorts first by name.
    std::vector<PresetDirectory*> directories { &alphaFolder, &favourites, &zebraPack, &user, &betaPack, &all };
    std::sort (directories.begin(), directories.end(), comparePresetDirectories);

    juce::StringArray names;
    for (auto* directory : directories)
        names.add (directory->name);

    EXPECT_EQ (names, (juce::StringArray { "ALL", "USER", "FAVOURITES", "BETA", "ZEBRA", "ALPHA" }));
}

TEST (PresetOrder, PresetsSortDefaultFirstThenByCodePoint)
{
    PresetDirectory all (0, "");
    const juce::StringArray names { "b", "ABC", "AB", "Z", juce::CharPointer_UTF8 ("\xc3\x89"), juce::CharPointer_UTF8 ("\xc4\x80"), juce::CharPointer_UTF8 ("\xc3\xbf"), juce::CharPointer_UTF8 ("\xef\xbf\xbd"), juce::CharPointer_UTF8 ("\xf0\x9f\x98\x80"), "ZZZ DEFAULT" };
    std::vector<std::unique_ptr<Preset>> owned;
    std::vector<Preset*> presets;

    for (const auto& name : names)
    {
        owned.push_back (std::make_unique<Preset> ("/p/" + name, name, &all, std::vector<juce::String>(), std::vector<juce::String>()));
        presets.push_back (owned.back().get());
    }

    // This constructor takes no path, and the preset it makes sorts first, while "ZZZ DEFAULT"
    // sorts as an ordinary name.
    owned.push_back (std::make_unique<Preset> ("DEFAULT", &all, std::vector<juce::String>(), std::vector<juce::String>()));
    presets.push_back (owned.back().get());
    std::sort (presets.begin(), presets.end(), comparePresets);

    // Upper case before lower, a prefix first, U+00C9 < U+00FF < U+0100 < U+FFFD < U+1F600.
    EXPECT_EQ (namesOf (presets), (juce::StringArray { "DEFAULT", "AB", "ABC", "Z", "ZZZ DEFAULT", "b", names[4], names[6], names[5], names[7], names[8] }));

    // Starts at 2 so the first pair checked is presets[1] and presets[2]; the DEFAULT entry at
    // index 0 is outside code point order.
    for (size_t i = 2; i < presets.size(); ++i)
        EXPECT_LT (presets[i - 1]->name.compare (presets[i]->name), 0) << "code point order";
}

TEST_F (PresetListsFixture, FiltersByDirectoryCategoryAndSearchText)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Pad One.rbprs"),
                   "<plist><dict><key>Categories</key><array><string>Pad</string></array></dict></plist>");
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Lead.rbprs"),
                   "<plist><dict><key>Categories</key><array><string>lead</string><string>pad</string></array></dict></plist>");
    PresetInstance instance;
    auto& manager = *instance.manager;

    // No directory selected: "ALL", so "DEFAULT" passes too.
    EXPECT_EQ (manager.getFilteredPresets().size(), manager.presets.size());

    // The factory directory is built in, so no files need writing for it.
    manager.selectedDirectory = findDirectory (manager, "FACTORY");
    manager.searchText = "PLA";
    // The search also matches NUCLEAR PLANT, in list order.
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "NUCLEAR PLANT", "PLATE", "WHITE PLATE" }));

    manager.selectedDirectory = manager.userDirectory;
    manager.searchText = "";
    // Both user presets carry "pad": Pad One's "Pad" is compared in lower case, and Lead lists
    // "pad" as its second category.
    manager.selectedCategories = { "pad" };
    // User presets get their categories from the background reader.
    EXPECT_TRUE (manager.getFilteredPresets().empty());
    ASSERT_TRUE (takeOverCategoriesOnceRead (manager));
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "LEAD", "PAD ONE" }));

    // LEAD has "lead" but not "drums" and still passes, so sharing one selected category is
    // enough.
    manager.selectedCategories = { "lead", "drums" };
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "LEAD" }));

    manager.selectedCategories = {};
    // Lower-case "one" finds "PAD ONE", so the search ignores case.
    manager.searchText = "one";
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "PAD ONE" }));
}

TEST_F (PresetListsFixture, FavouritesTextFormatAndLoading)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs"), "<plist/>");
    PresetInstance instance;
    auto& manager = *instance.manager;

    // "NO SLASH" and "A/B/C" are malformed. "USER/PLATE" names a directory PLATE is not in, so
    // only the first two lines take effect, as the expected text shows.
    manager.loadFavourites ("FACTORY/PLATE\nUSER/MY VERB\nNO SLASH\nA/B/C\nUSER/PLATE\n");
    EXPECT_TRUE (instance.find ("PLATE")->favourite);
    EXPECT_TRUE (instance.find ("MY VERB")->favourite);
    // Marking adds "FAVOURITES" to the preset's directory names, after its own directories.
    EXPECT_EQ (instance.find ("MY VERB")->directoryNames, (std::vector<juce::String> { "ALL", "USER", "FAVOURITES" }));
    // One line per favourite, each ending in a newline; USER/MY VERB comes first although the
    // input listed FACTORY/PLATE first.
    EXPECT_EQ (manager.getFavouritesText(), "USER/MY VERB\nFACTORY/PLATE\n");

    manager.selectedDirectory = findDirectory (manager, "FAVOURITES");
    // Favourites are filtered in list order, so the user preset MY VERB comes before PLATE.
    EXPECT_EQ (namesOf (manager.getFilteredPresets()), (juce::StringArray { "MY VERB", "PLATE" }));

    // Loading marks exactly what the text lists.
    manager.loadFavourites ("FACTORY/HALL\n");
    EXPECT_FALSE (instance.find ("PLATE")->favourite);
    EXPECT_TRUE (instance.find ("HALL")->favourite);
}

TEST_F (PresetListsFixture, FavouritesRoundTripThroughTheSettingsStore)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs"), "<plist/>");
    {
        PresetInstance instance;
        instance.find ("PLATE")->setFavourite (true);
        instance.find ("MY VERB")->setFavourite (true);
        instance.manager->saveFavourites();
    }

    EXPECT_EQ (storedFavourites(), "USER/MY VERB\nFACTORY/PLATE\n");
    // The settings file lies inside the sandbox, so the test never touches real settings.
    EXPECT_TRUE (PluginSettingsStore().getFile().isAChildOf (sandbox.getDocuments().getParentDirectory()));

    PresetInstance reopened;
    EXPECT_TRUE (reopened.find ("PLATE")->favourite);
    EXPECT_TRUE (reopened.find ("MY VERB")->favourite);

    // Deleting a favourite user preset rewrites the favourites without it.
    ASSERT_TRUE (reopened.manager->deletePreset (reopened.find ("MY VERB")));
    EXPECT_EQ (storedFavourites(), "FACTORY/PLATE\n");

    // Unmarking the last one stores the empty text.
    reopened.find ("PLATE")->setFavourite (false);
    reopened.manager->saveFavourites();
    EXPECT_EQ (storedFavourites(), "");
}

TEST_F (PresetListsFixture, EveryListedNameKeepsItsOwnFavouriteMark)
{
    for (const auto& entry : presetNameTable())
    {
        // Not getChildFile, which reads some names as paths ("~", "..").
        const juce::File file (sandbox.getPresetsFolder().getFullPathName() + juce::File::getSeparatorString() + entry.name + ".rbprs");

        // Names the file system cannot hold (quotes and backslashes on Windows) are left out.
        file.getParentDirectory().createDirectory();
        // The result is not checked; a name the file system rejects simply yields no preset.
        file.replaceWithText ("<plist/>");
    }

    // Every second name (files named in another case share a name, and so a mark).
    std::map<juce::String, bool> keeps;

    // emplace never overwrites, so names that fold to the same upper case keep the first entry's
    // value. Each new key alternates: key 1 sees size 0 (true), key 2 sees size 1 (false).
    for (const auto& entry : presetNameTable())
        keeps.emplace (NameFold::toUpperCase (entry.name), keeps.size() % 2 == 0);

    // at() throws for a listed name missing from the table, so an unexpected name fails the test.
    auto keepsMark = [&keeps] (const juce::String& name)
    { return keeps.at (name); };

    // Only user files are checked, so factory presets such as PLATE and ROOM keep their own marks.
    auto listedUserPresets = [] (const PresetInstance& instance)
    {
        std::vector<Preset*> found;
        std::copy_if (instance.manager->presets.begin(), instance.manager->presets.end(), std::back_inserter (found), [] (const Preset* preset)
                      { return preset->kind == PresetKind::userFile; });
        return found;
    };

    {
        PresetInstance instance;
#if ! JUCE_WINDOWS
        // A quote in a name is kept and upper-cased as listed; Windows cannot hold such a file.
        ASSERT_NE (instance.find ("12\" PLATE"), nullptr);
#endif

        for (auto* preset : listedUserPresets (instance))
            preset->setFavourite (true);

        // A factory favourite is mixed in, so user and factory lines must coexist in the stored
        // text.
        instance.find ("PLATE")->setFavourite (true);
        ASSERT_TRUE (instance.manager->saveFavourites()) << instance.manager->getLastFavouritesFailure();
    }

    // Each mark is read back, none hides another; then every second one is unmarked.
    {
        PresetInstance reopened;

        for (auto* preset : listedUserPresets (reopened))
            EXPECT_TRUE (preset->favourite) << preset->name;

        EXPECT_TRUE (reopened.find ("PLATE")->favourite);
        // ROOM was never marked, so reading back must not mark more than was saved.
        EXPECT_FALSE (reopened.find ("ROOM")->favourite);

        for (auto* preset : listedUserPresets (reopened))
            preset->setFavourite (keepsMark (preset->name));

        ASSERT_TRUE (reopened.manager->saveFavourites());
    }

    PresetInstance again;

    for (auto* preset : listedUserPresets (again))
        EXPECT_EQ (preset->favourite, keepsMark (preset->name)) << preset->name;

    EXPECT_TRUE (again.find ("PLATE")->favourite);
}

TEST_F (PresetListsFixture, FavouritesSurviveInstancesThatChangeNothing)
{
    PluginSettingsStore store;
    // The second line names a directory no instance lists; it must survive later saves.
    store.saveFavouritesText ("FACTORY/HALL\nPACK/UNKNOWN ELSEWHERE\n");

    {
        // Created and destroyed without touching anything (a host scanning plug-ins).
        PresetInstance scan;
    }
    // An instance that changed nothing must not rewrite or drop the stored text.
    EXPECT_EQ (storedFavourites(), "FACTORY/HALL\nPACK/UNKNOWN ELSEWHERE\n");

    // Two instances each change something: neither wipes the other's change,
    // and favourites this instance cannot list are kept.
    PresetInstance first;
    PresetInstance second;
    first.find ("PLATE")->setFavourite (true);
    first.manager->saveFavourites();
    second.find ("HALL")->setFavourite (false);
    second.find ("ROOM")->setFavourite (true);
    // The second save happens after the first, yet FACTORY/PLATE survives, so saving merges with
    // the stored text instead of writing only this instance's marks.
    second.manager->saveFavourites();

    const auto stored = juce::StringArray::fromLines (storedFavourites());
    EXPECT_TRUE (stored.contains ("FACTORY/PLATE"));
    EXPECT_TRUE (stored.contains ("FACTORY/ROOM"));
    EXPECT_TRUE (stored.contains ("PACK/UNKNOWN ELSEWHERE"));
    EXPECT_FALSE (stored.contains ("FACTORY/HALL"));
    // The second instance now shows the first instance's mark too, taken from the stored text
    // during its save.
    EXPECT_TRUE (second.find ("PLATE")->favourite);
}

TEST_F (PresetListsFixture, PendingUpdatesRunOnTheCallersThread)
{
    PresetInstance instance;
    auto& manager = *instance.manager;
    PluginSettingsStore store;
    // The favourite is stored after the instance started, so only the pending update can make ROOM
    // favourite.
    store.saveFavouritesText ("FACTORY/ROOM\n");

    // Reversing breaks the order so the update has something to re-sort.
    std::reverse (manager.presets.begin(), manager.presets.end());
    manager.directoryUpdated (manager.directories.back());
    // Cleared so that a true value afterwards must come from performPendingUpdates.
    manager.listChanged = false;
    manager.performPendingUpdates();

    EXPECT_EQ (manager.presets.front()->name, "DEFAULT");
    EXPECT_TRUE (std::is_sorted (manager.presets.begin(), manager.presets.end(), comparePresets));
    EXPECT_TRUE (instance.find ("ROOM")->favourite);
    EXPECT_TRUE (manager.listChanged);
    EXPECT_FALSE (manager.needsResort);
}

TEST_F (PresetListsFixture, CategoryReaderFinishesAndStopsWithTheManager)
{
    // The scan lists the file without reading it; the reader reads its categories in the
    // background, and its result is taken over on the message thread.
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Pad One.rbprs"),
                   "<plist><dict><key>Categories</key><array><string>Pad</string></array></dict></plist>");
    PresetInstance instance;
    auto& manager = *instance.manager;

    ASSERT_TRUE (takeOverCategoriesOnceRead (manager));
    // The file says "Pad"; the taken-over category is lower case.
    EXPECT_EQ (instance.find ("PAD ONE")->categories, (std::vector<juce::String> { "pad" }));

    // A manager destroyed while its reader runs waits for it to stop.
    for (int i = 0; i < 3; ++i)
        PresetInstance shortLived;
}

TEST_F (PresetListsFixture, ARescanReadsTheCategoriesOfChangedFilesOnly)
{
    const auto padFile = sandbox.getPresetsFolder().getChildFile ("Pad One.rbprs");
    const auto leadFile = sandbox.getPresetsFolder().getChildFile ("Lead.rbprs");
    writeTextFile (padFile, "<plist><dict><key>Categories</key><array><string>pad</string></array></dict></plist>");
    writeTextFile (leadFile, "<plist><dict><key>Categories</key><array><string>lead</string></array></dict></plist>");
    PresetInstance instance;
    auto& manager = *instance.manager;
    ASSERT_TRUE (takeOverCategoriesOnceRead (manager));

    // Another instance rewrites one file at once, to the same size.
    const auto before = FileStamp::of (leadFile);
    writeTextFile (leadFile, "<plist><dict><key>Categories</key><array><string>keys</string></array></dict></plist>");
    // Same size, so size alone would not reveal the change; the stamp must still differ.
    ASSERT_EQ (FileStamp::of (leadFile).size, before.size);
    ASSERT_NE (FileStamp::of (leadFile), before);

    // What is unchanged keeps its categories at once; the changed file is read again.
    manager.rescanUserPresets();
    // Checked right after the rescan, before any take-over: the unchanged file keeps its
    // categories without being read again.
    EXPECT_EQ (instance.find ("PAD ONE")->categories, (std::vector<juce::String> { "pad" }));
    ASSERT_TRUE (takeOverCategoriesOnceRead (manager));
    EXPECT_EQ (instance.find ("PAD ONE")->categories, (std::vector<juce::String> { "pad" }));
    EXPECT_EQ (instance.find ("LEAD")->categories, (std::vector<juce::String> { "keys" }));
}

TEST_F (PresetListsFixture, TheCurrentPresetHasItsCategoriesBeforeTheReaderGetsToThem)
{
    // SAVE writes the current preset's categories back: they must be its own.
    for (int i = 0; i < 50; ++i)
        writeTextFile (sandbox.getPresetsFolder().getChildFile ("Pad " + juce::String (i) + ".rbprs"),
                       "<plist><dict><key>Categories</key><array><string>pad</string></array></dict></plist>");

    PresetInstance instance;
    auto& manager = *instance.manager;
    auto* loaded = instance.find ("PAD 49");
    auto* restored = instance.find ("PAD 48");

    // Loading fills the loaded preset's categories itself.
    ASSERT_TRUE (manager.loadPreset (loaded));
    EXPECT_EQ (loaded->categories, (std::vector<juce::String> { "pad" }));
    // The name is given in mixed case yet finds PAD 48.
    ASSERT_TRUE (manager.selectPresetByName ("Pad 48", false));
    EXPECT_EQ (restored->categories, (std::vector<juce::String> { "pad" }));

    // A rescan keeps them, and a SAVE writes them back.
    manager.rescanUserPresets();
    EXPECT_EQ (manager.currentPreset->categories, (std::vector<juce::String> { "pad" }));
    // Saves the categories the manager holds; the file check below shows they were "pad", not
    // empty.
    ASSERT_TRUE (manager.savePreset ("Pad 48", manager.currentPreset->categories));
    EXPECT_TRUE (sandbox.getPresetsFolder().getChildFile ("Pad 48.rbprs").loadFileAsString().contains ("<string>pad</string>"));
}

TEST_F (PresetListsFixture, SharedFolderPacksAndTheirCategories)
{
    const auto shared = sandbox.getDocuments().getSiblingFile ("ProgramData").getChildFile ("TAVRIX/TAVRIX Reverb/Presets");
    writeTextFile (shared.getChildFile ("Deep Space/Nebula.rbprs"),
                   "<plist><dict><key>Categories</key><array><string>Ambient</string></array>"
                   "<key>RoomSize</key><real>99</real></dict></plist>");
    writeTextFile (shared.getChildFile ("Deep Space/packInfo.plist"),
                   "<plist><dict><key>TavrixPack</key><string>1</string><key>PackName</key><string>Deep Space</string></dict></plist>");
    // No packInfo.plist, so Loose lists as a plain folder, not a pack.
    writeTextFile (shared.getChildFile ("Loose/Thing.rbprs"), "<plist/>");

    FakePresetProcessor processor;
    PresetManager manager ("rbprs", {}, "Default", std::make_unique<PresetParser>());
    // The processor is declared before the manager and so outlives it; the pointer is cleared at
    // the end, before the manager is destroyed.
    processor.manager = &manager;
    // The source mode is set before initialise, which scans the shared folder.
    manager.setSourceMode (PresetManager::sourceSharedFolder);
    manager.initialise (&processor, nullptr, processor.parameters.copyState());

    // The pack DEEP SPACE is at index 3 and the plain folder LOOSE at 4, following the
    // packs-before-folders order.
    EXPECT_EQ (manager.directories.size(), 5u);
    EXPECT_EQ (manager.directories[3]->name, "DEEP SPACE");
    EXPECT_TRUE (manager.directories[3]->isPack());
    EXPECT_EQ (manager.directories[3]->packInfo.name, "Deep Space");
    EXPECT_EQ (manager.directories[4]->name, "LOOSE");

    const auto found = std::find_if (manager.presets.begin(), manager.presets.end(), [] (Preset* p)
                                     { return p->name == "NEBULA"; });
    ASSERT_NE (found, manager.presets.end());
    auto* nebula = *found;
    EXPECT_EQ (nebula->kind, 4);
    // A folder preset lists only ALL and its own folder.
    EXPECT_EQ (nebula->directoryNames, (std::vector<juce::String> { "ALL", "DEEP SPACE" }));

    // Folder presets get their categories from the background reader.
    EXPECT_TRUE (nebula->categories.empty());
    ASSERT_TRUE (takeOverCategoriesOnceRead (manager));
    EXPECT_EQ (nebula->categories, (std::vector<juce::String> { "ambient" }));

    ASSERT_TRUE (manager.loadPreset (nebula));
    // Loading applies the file's RoomSize value of 99 to the processor.
    EXPECT_FLOAT_EQ (processor.getValue ("RoomSize"), 99.0f);
    processor.manager = nullptr;
}
