/*
 * Exercises the preset manager through a PresetInstance whose folders live in a per-test
 * PresetSandbox, covering the start-up list and its order, loading and selecting, saving,
 * overwriting and deleting, letter case in file names, presets from the older folder, refused
 * names, failure reasons, rescans and hostile file contents. Files a test needs at start-up are
 * written into the sandbox before the PresetInstance is built, so the manager's first scan lists
 * them. The assertions read the manager's public state directly (directories, presets,
 * currentPreset, selectedPreset, the modified and nameChanged flags) and count setStateCalls on
 * the processor to tell a real state replacement from a skipped one.
 */
#include "NameFold.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
// Collects the directory names in the manager's own order, so one StringArray comparison checks
// both which directories exist and where each one sits.
juce::StringArray directoryNames (const PresetManager& manager)
{
    juce::StringArray names;

    for (auto* directory : manager.directories)
        names.add (directory->name);

    return names;
}

// Counts exact matches among the listed names. Tests use it to show that an overwrite leaves one
// entry, or that a user preset and a factory preset sharing a name give two.
int countNamed (const PresetInstance& instance, const juce::String& name)
{
    const auto names = instance.presetNames();
    return (int) std::count (names.begin(), names.end(), name);
}

// Gives each test a fresh sandbox for its preset and user-data folders. The sandbox is declared
// before any PresetInstance, so it exists before the manager is built.
struct PresetManagerFixture : public ::testing::Test
{
    PresetSandbox sandbox;
};
} // namespace

// Writes one user file and checks the list the manager builds from it: directories in a fixed
// order, DEFAULT first with kind 2 and current, and the remaining names sorted and upper case. The
// 46 includes the one user file written here.
TEST_F (PresetManagerFixture, StartUpListsAndOrder)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs"), "<plist/>");
    PresetInstance instance;
    const auto& manager = *instance.manager;

    EXPECT_EQ (directoryNames (manager), (juce::StringArray { "ALL", "USER", "FAVOURITES", "FACTORY" }));
    // An assert rather than an expect, so front() below is never read on an empty list.
    ASSERT_EQ (manager.presets.size(), 46u);
    EXPECT_EQ (manager.presets.front()->name, "DEFAULT");
    EXPECT_EQ (manager.presets.front()->kind, 2);
    EXPECT_EQ (manager.currentPreset, manager.presets.front());
    EXPECT_FALSE (manager.modified);
    EXPECT_TRUE (manager.nameChanged);
    // Sorted and marked already: the first tick neither sorts nor reads the favourites again.
    EXPECT_FALSE (manager.needsResort);

    // DEFAULT is dropped before the order check because it is pinned at index 0 rather than
    // sorted. The loop below shows every name is already upper case, so the case-sensitive
    // sort(false) gives the expected order.
    auto names = instance.presetNames();
    names.remove (0);
    auto sorted = names;
    sorted.sort (false);
    EXPECT_EQ (names, sorted);
    EXPECT_TRUE (names.contains ("MYSTERIOUS BOX"));
    EXPECT_TRUE (names.contains ("PLATE"));
    EXPECT_TRUE (names.contains ("MY VERB"));

    for (const auto& name : names)
        EXPECT_EQ (name, NameFold::toUpperCase (name));

    // A factory entry has kind 3, belongs to ALL and FACTORY, and its parent is the FACTORY
    // directory.
    auto* plate = instance.find ("PLATE");
    ASSERT_NE (plate, nullptr);
    EXPECT_EQ (plate->kind, 3);
    EXPECT_EQ (plate->directoryNames, (std::vector<juce::String> { "ALL", "FACTORY" }));
    EXPECT_EQ (plate->parent->name, "FACTORY");
    EXPECT_EQ (manager.userDirectory->packInfo.name, "User Presets");
    EXPECT_EQ (manager.userDirectory->packImage.getBounds(), juce::Rectangle<int> (48, 48)) << "the compiled-in picture";
    // "DEFAULT" is listed under "ALL" by name only.
    EXPECT_TRUE (manager.directories.front()->presets.empty());
}

// One successful load has to replace the processor state, clear the undo history and both flags,
// and set current and selected. A second load of the same preset must do nothing.
TEST_F (PresetManagerFixture, LoadingAPresetReplacesTheStateOnce)
{
    PresetInstance instance;
    auto& manager = *instance.manager;
    auto* plate = instance.find ("PLATE");

    // Each of these is set to the opposite of what a load should leave: modified on, nameChanged
    // off, and one undoable change. That way every line after the load shows it was reset.
    manager.modified = true;
    manager.nameChanged = false;
    instance.processor.undoManager.beginNewTransaction();
    instance.processor.setValue ("RoomSize", 3.0f);

    ASSERT_TRUE (manager.loadPreset (plate));
    EXPECT_EQ (manager.currentPreset, plate);
    EXPECT_EQ (manager.selectedPreset, plate);
    EXPECT_FALSE (manager.modified);
    EXPECT_TRUE (manager.nameChanged);
    EXPECT_FALSE (instance.processor.undoManager.canUndo());
    // Both values come from PLATE's stored data, which differs from the 3.0 just set.
    EXPECT_FLOAT_EQ (instance.processor.getValue ("RoomSize"), 47.5f);
    EXPECT_FLOAT_EQ (instance.processor.getValue ("InputGain"), 4.5f);

    // The current preset is not loaded again, and the flags stay.
    const auto calls = instance.processor.setStateCalls;
    // modified is set again to show that a skipped reload leaves the flags as they are.
    manager.modified = true;
    EXPECT_FALSE (manager.loadPreset (plate));
    EXPECT_TRUE (manager.modified);
    // An unchanged count means setState was not called at all.
    EXPECT_EQ (instance.processor.setStateCalls, calls);

    EXPECT_FALSE (manager.loadPreset (nullptr));
    // A Preset built against the user directory but never entered in the manager's list is
    // refused, just as null is.
    Preset stranger ("STRANGER", manager.userDirectory, {}, {});
    EXPECT_FALSE (manager.loadPreset (&stranger));
}

// selectPresetByName with false moves current and selected without applying the state. The
// lower-case "plate" finds PLATE, so the name match ignores letter case.
TEST_F (PresetManagerFixture, SelectingByNameWithoutLoading)
{
    PresetInstance instance;
    auto& manager = *instance.manager;
    const auto calls = instance.processor.setStateCalls;

    EXPECT_TRUE (manager.selectPresetByName ("plate", false));
    EXPECT_EQ (manager.currentPreset, instance.find ("PLATE"));
    EXPECT_EQ (manager.selectedPreset, instance.find ("PLATE"));
    EXPECT_EQ (instance.processor.setStateCalls, calls);

    // An unknown name returns false and leaves the current preset where it was.
    EXPECT_FALSE (manager.selectPresetByName ("No Such Preset", true));
    EXPECT_EQ (manager.currentPreset, instance.find ("PLATE"));
}

TEST_F (PresetManagerFixture, SaveLoadAndDeleteRoundTrip)
{
    PresetInstance instance;
    auto& manager = *instance.manager;
    instance.processor.setValue ("ReverbTime", 7.5f);

    // The file keeps the spelling typed at save time ("My Verb.rbprs"), and the ReverbTime value
    // appears in it as a plist real. The list entry is upper case, and the category is stored
    // lower case.
    ASSERT_TRUE (manager.savePreset ("My Verb", { "Ambient" }));
    const auto file = sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (file.loadFileAsString().contains ("<real>7.5</real>"));

    auto* saved = instance.find ("MY VERB");
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->kind, 1);
    EXPECT_EQ (saved->directoryNames, (std::vector<juce::String> { "ALL", "USER" }));
    EXPECT_EQ (saved->categories, (std::vector<juce::String> { "ambient" }));
    EXPECT_EQ (saved->path, file.getFullPathName());

    // PLATE is loaded first, so the 7.5 read afterwards comes from the saved file rather than from
    // the value set before saving.
    ASSERT_TRUE (manager.loadPreset (instance.find ("PLATE")));
    ASSERT_TRUE (manager.loadPreset (instance.find ("MY VERB")));
    EXPECT_FLOAT_EQ (instance.processor.getValue ("ReverbTime"), 7.5f);

    // Deleting removes the file and the entry, and clears both pointers that referred to it.
    ASSERT_TRUE (manager.deletePreset (instance.find ("MY VERB")));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (instance.find ("MY VERB"), nullptr);
    EXPECT_EQ (manager.currentPreset, nullptr);
    EXPECT_EQ (manager.selectedPreset, nullptr);

    // Factory presets and null cannot be deleted.
    EXPECT_FALSE (manager.deletePreset (instance.find ("PLATE")));
    EXPECT_FALSE (manager.deletePreset (nullptr));
}

TEST_F (PresetManagerFixture, OverwritingAndDeletingUseTheStoredFile)
{
    // The list shows MY VERB; on a case-sensitive file system only "My Verb.rbprs" exists.
    const auto file = sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs");
    writeTextFile (file, "<plist/>");
    PresetInstance instance;
    auto& manager = *instance.manager;
    instance.processor.setValue ("RoomSize", 12.0f);

    // Saving under the listed upper-case name writes into the existing "My Verb.rbprs" instead of
    // creating "MY VERB.rbprs". The folder still holds one file, and the list still holds one
    // entry.
    ASSERT_TRUE (manager.savePreset (instance.find ("MY VERB")->name, {}));
    EXPECT_TRUE (file.loadFileAsString().contains ("<real>12</real>"));
    EXPECT_EQ (sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFiles), 1);
    EXPECT_EQ (countNamed (instance, "MY VERB"), 1);

    ASSERT_TRUE (manager.deletePreset (instance.find ("MY VERB")));
    EXPECT_FALSE (file.exists());
}

// Two instances share one folder. The second instance never rescans, so each check below shows the
// manager consulting the disk rather than only its own list.
TEST_F (PresetManagerFixture, ASaveFindsTheFileOfItsNameInAnyLetterCaseAndKeepsItsSpelling)
{
    const auto folder = sandbox.getPresetsFolder();
    PresetInstance first, second;
    // Sorted file names as they are on disk, so the spelling of each file can be compared exactly.
    const auto presetFiles = [&folder]
    {
        juce::StringArray names;

        for (const auto& file : FolderListing::findFiles (folder, "rbprs"))
            names.add (file.getFileName());

        names.sort (false);
        return names;
    };

    // The second instance has not listed the first one's file: it finds it on disk.
    ASSERT_TRUE (first.manager->savePreset ("Shared", {}));
    // The second instance's list lacks Shared, yet it reports that the lower-case name would
    // replace that file.
    EXPECT_TRUE (second.manager->wouldReplaceUserPreset ("shared"));
    second.processor.setValue ("RoomSize", 12.0f);
    // The save goes into the existing "Shared.rbprs" rather than adding "shared.rbprs". The list
    // then holds SHARED once.
    ASSERT_TRUE (second.manager->savePreset ("shared", {}));
    EXPECT_EQ (presetFiles(), juce::StringArray ("Shared.rbprs"));
    EXPECT_TRUE (folder.getChildFile ("Shared.rbprs").loadFileAsString().contains ("<real>12</real>"));
    EXPECT_EQ (countNamed (second, "SHARED"), 1);

    // The exact spelling wins over another one already there; the list's upper case never names a file.
    writeTextFile (folder.getChildFile ("SHARED.rbprs"), "<plist/>");
    // With both "Shared.rbprs" and "SHARED.rbprs" present, the exact spelling is written and the
    // other file stays untouched.
    ASSERT_TRUE (second.manager->savePreset ("Shared", {}));
    EXPECT_TRUE (folder.getChildFile ("Shared.rbprs").loadFileAsString().contains ("<real>12</real>"));
    EXPECT_EQ (folder.getChildFile ("SHARED.rbprs").loadFileAsString(), "<plist/>");
    // Removed so the file listings below contain only the files these steps make.
    folder.getChildFile ("SHARED.rbprs").deleteFile();

    // A listed preset whose file went elsewhere is written again under its file's spelling.
    writeTextFile (folder.getChildFile ("Alpha.rbprs"), "<plist/>");
    // Alpha is listed by a rescan and then deleted on disk. Saving under the listed name ALPHA
    // recreates "Alpha.rbprs", taking the spelling from the stored path.
    first.manager->rescanUserPresets();
    folder.getChildFile ("Alpha.rbprs").deleteFile();
    ASSERT_TRUE (first.manager->savePreset (first.find ("ALPHA")->name, {}));
    EXPECT_EQ (presetFiles(), juce::StringArray ("Alpha.rbprs", "Shared.rbprs"));

    // A leading "~" is part of the name, not the home folder.
    ASSERT_TRUE (first.manager->savePreset ("~Lush Hall~", {})) << first.manager->getLastSaveFailure();
    // The full path is the presets folder, a separator, and the name as typed, so "~" is never
    // expanded.
    EXPECT_EQ (first.manager->getLastSavedFile().getFullPathName(), folder.getFullPathName() + juce::File::getSeparatorString() + "~Lush Hall~.rbprs");
    EXPECT_TRUE (first.manager->wouldReplaceUserPreset ("~LUSH HALL~"));
    ASSERT_NE (first.find ("~LUSH HALL~"), nullptr);
    EXPECT_EQ (presetFiles(), juce::StringArray ("Alpha.rbprs", "Shared.rbprs", "~Lush Hall~.rbprs"));
}

// A file in the user-data folder itself, the older location, is listed as a user preset (kind 1).
// A name present in both folders appears once. Saving moves the file into the presets folder and
// updates the entry's path.
TEST_F (PresetManagerFixture, PresetsFromTheOlderLocationMoveWhenSaved)
{
    const auto legacy = sandbox.getUserDataFolder().getChildFile ("Old.rbprs");
    writeTextFile (legacy, "<plist/>");
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Both.rbprs"), "<plist/>");
    writeTextFile (sandbox.getUserDataFolder().getChildFile ("Both.rbprs"), "<plist/>");
    PresetInstance instance;
    auto& manager = *instance.manager;

    ASSERT_NE (instance.find ("OLD"), nullptr);
    EXPECT_EQ (instance.find ("OLD")->kind, 1);
    EXPECT_EQ (countNamed (instance, "BOTH"), 1);

    ASSERT_TRUE (manager.savePreset ("Old", {}));
    EXPECT_FALSE (legacy.exists());
    EXPECT_TRUE (sandbox.getPresetsFolder().getChildFile ("Old.rbprs").existsAsFile());
    EXPECT_EQ (instance.find ("OLD")->path, sandbox.getPresetsFolder().getChildFile ("Old.rbprs").getFullPathName());
}

TEST_F (PresetManagerFixture, UnsafeNamesAreRefusedAndWriteNothing)
{
    PresetInstance instance;
    auto& manager = *instance.manager;
    const auto outside = sandbox.getUserDataFolder().getChildFile ("escape.rbprs");

    // Empty and dot-only names, traversal with either separator, a subfolder, a drive prefix, a
    // control character, a trailing dot and a 300-character name. After each refusal the presets
    // folder is checked to be still empty.
    const juce::String names[] = { "", ".", "..", "../escape", "..\\escape", "sub/name", "C:name", "a" + juce::String::charToString (1) + "b", "name.", juce::String::repeatedString ("x", 300) };

    for (const auto& name : names)
    {
        EXPECT_FALSE (manager.savePreset (name, {})) << name;
        EXPECT_EQ (sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << name;
    }

    // Nothing landed beside the presets folder either, so "../escape" did not escape.
    EXPECT_FALSE (outside.exists());

    // A folder in the way is not replaced.
    sandbox.getPresetsFolder().getChildFile ("Folder.rbprs").createDirectory();
    // A directory named like the preset file makes the save fail, and the directory survives.
    EXPECT_FALSE (manager.savePreset ("Folder", {}));
    EXPECT_TRUE (sandbox.getPresetsFolder().getChildFile ("Folder.rbprs").isDirectory());
}

TEST_F (PresetManagerFixture, NothingIsSavedWhenTheFoldersCannotBeMade)
{
    PresetInstance instance;
    // Replaces the documents location with the empty File until the end of the test, so the
    // manager cannot create its folders.
    PlatformFolders::ScopedOverride noDocuments (PlatformFolders::Location::documents, juce::File());

    EXPECT_FALSE (instance.manager->savePreset ("My Verb", {}));
}

// Pointers into the list must stay on the same entries after the list is rebuilt, and must become
// null when their entry disappears.
TEST_F (PresetManagerFixture, CurrentAndSelectedPresetsSurviveRescans)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Alpha.rbprs"), "<plist/>");
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Beta.rbprs"), "<plist/>");
    PresetInstance instance;
    auto& manager = *instance.manager;

    ASSERT_TRUE (manager.loadPreset (instance.find ("ALPHA")));
    manager.selectedPreset = instance.find ("BETA");
    // Saving another preset leaves current on ALPHA and selected on BETA, checked against the
    // entries found after the save.
    ASSERT_TRUE (manager.savePreset ("Gamma", {}));

    ASSERT_NE (manager.currentPreset, nullptr);
    EXPECT_EQ (manager.currentPreset, instance.find ("ALPHA"));
    EXPECT_EQ (manager.selectedPreset, instance.find ("BETA"));

    // Files removed behind the manager's back: the pointers are cleared, not left dangling.
    sandbox.getPresetsFolder().getChildFile ("Alpha.rbprs").deleteFile();
    sandbox.getPresetsFolder().getChildFile ("Beta.rbprs").deleteFile();
    manager.rescanUserPresets();
    EXPECT_EQ (manager.currentPreset, nullptr);
    EXPECT_EQ (manager.selectedPreset, nullptr);
}

TEST_F (PresetManagerFixture, AUserFileThatCannotBeReadLoadsNothingAndSaysWhy)
{
    // Each case gives a file name, its contents, and a phrase the failure reason must contain.
    const struct
    {
        const char* name;
        juce::String text;
        const char* reason;
    } cases[] = {
        { "Empty", {}, "empty" },
        { "Garbage", "\x01\x02 not a preset at all", "damaged or cut short" },
        { "Truncated", "<plist><dict><key>RoomSize</key><real>9", "damaged or cut short" },
    };

    // Written before the instance exists, so the start-up scan lists all three.
    for (const auto& c : cases)
        writeTextFile (sandbox.getPresetsFolder().getChildFile (juce::String (c.name) + ".rbprs"), c.text);

    PresetInstance instance;
    auto& manager = *instance.manager;
    auto* plate = instance.find ("PLATE");
    // PLATE is loaded, then RoomSize is changed and modified is set. A failed load must leave each
    // of these as it was.
    ASSERT_TRUE (manager.loadPreset (plate));
    instance.processor.setValue ("RoomSize", 7.0f);
    const auto kept = instance.processor.getValue ("RoomSize");
    manager.modified = true;

    for (const auto& c : cases)
    {
        const auto name = juce::String (c.name).toUpperCase();
        auto* unreadable = instance.find (name);
        ASSERT_NE (unreadable, nullptr) << c.name;
        // The flag is read before each attempt because it must come out unchanged, whatever
        // earlier attempts left.
        const auto before = manager.nameChanged.load();

        EXPECT_FALSE (manager.loadPreset (unreadable)) << c.name;
        EXPECT_TRUE (manager.getLastLoadFailure().contains (c.reason)) << c.name << ": " << manager.getLastLoadFailure();
        EXPECT_EQ (manager.currentPreset, plate) << c.name;
        EXPECT_EQ (manager.selectedPreset, plate) << c.name;
        EXPECT_TRUE (manager.modified.load()) << c.name;
        EXPECT_EQ (manager.nameChanged.load(), before) << c.name;
        EXPECT_EQ (instance.processor.getValue ("RoomSize"), kept) << c.name;
    }

    // A readable preset clears the reason.
    EXPECT_TRUE (manager.loadPreset (instance.find ("ROOM")));
    // A later successful load resets the reason to the empty string.
    EXPECT_EQ (manager.getLastLoadFailure(), juce::String());
}

// Saving "Plate" makes a user file beside the factory PLATE, so the list holds two PLATE entries.
// Selecting by file then picks the user one by its path and applies its 9.0.
TEST_F (PresetManagerFixture, ASaveUnderAFactoryNameIsFoundByItsFile)
{
    PresetInstance instance;
    auto& manager = *instance.manager;
    instance.processor.setValue ("ReverbTime", 9.0f);

    ASSERT_TRUE (manager.savePreset ("Plate", {}));
    const auto file = sandbox.getPresetsFolder().getChildFile ("Plate.rbprs");
    EXPECT_EQ (manager.getLastSavedFile(), file);
    EXPECT_EQ (manager.getLastSaveFailure(), juce::String());
    EXPECT_EQ (countNamed (instance, "PLATE"), 2);

    ASSERT_TRUE (manager.selectPresetByFile (file, true));
    ASSERT_NE (manager.currentPreset, nullptr);
    EXPECT_EQ (manager.currentPreset->kind, PresetKind::userFile);
    EXPECT_EQ (manager.currentPreset->path, file.getFullPathName());
    EXPECT_EQ (manager.selectedPreset, manager.currentPreset);
    EXPECT_FLOAT_EQ (instance.processor.getValue ("ReverbTime"), 9.0f);

    // A path with no listed preset and the empty File both return false.
    EXPECT_FALSE (manager.selectPresetByFile (sandbox.getPresetsFolder().getChildFile ("None.rbprs"), true));
    EXPECT_FALSE (manager.selectPresetByFile (juce::File(), true));
}

// Each failure leaves a fixed, short reason, and a failed save reports the empty File as its last
// saved file.
TEST_F (PresetManagerFixture, FailedSavesSayWhy)
{
    PresetInstance instance;
    auto& manager = *instance.manager;

    EXPECT_FALSE (manager.savePreset ("Test/Slash", {}));
    EXPECT_EQ (manager.getLastSaveFailure(), "Name cannot contain /");
    EXPECT_EQ (manager.getLastSavedFile(), juce::File());

    sandbox.getPresetsFolder().getChildFile ("Folder.rbprs").createDirectory();
    EXPECT_FALSE (manager.savePreset ("Folder", {}));
    EXPECT_EQ (manager.getLastSaveFailure(), "A folder has that name");

    PlatformFolders::ScopedOverride noDocuments (PlatformFolders::Location::documents, juce::File());
    EXPECT_FALSE (manager.savePreset ("My Verb", {}));
    EXPECT_EQ (manager.getLastSaveFailure(), "The presets folder cannot be made");
}

// Deleting the loaded preset keeps the processor's values but marks them modified. nameChanged is
// set, while currentPresetName still shows the deleted name.
TEST_F (PresetManagerFixture, DeletingTheLoadedPresetLeavesItsSettingsAsModified)
{
    PresetInstance instance;
    auto& manager = *instance.manager;
    instance.processor.setValue ("RoomSize", 33.0f);
    ASSERT_TRUE (manager.savePreset ("My Verb", {}));
    ASSERT_TRUE (manager.selectPresetByFile (manager.getLastSavedFile(), true));
    ASSERT_FALSE (manager.modified.load());
    manager.nameChanged = false;

    ASSERT_TRUE (manager.deletePreset (manager.currentPreset));
    EXPECT_EQ (manager.currentPreset, nullptr);
    EXPECT_EQ (manager.selectedPreset, nullptr);
    EXPECT_TRUE (manager.modified.load());
    EXPECT_TRUE (manager.nameChanged.load());
    EXPECT_EQ (manager.currentPresetName, "MY VERB");
    EXPECT_FLOAT_EQ (instance.processor.getValue ("RoomSize"), 33.0f);
}

#if ! JUCE_WINDOWS
TEST_F (PresetManagerFixture, AShortWriteKeepsTheOldPresetAndReportsFailure)
{
    // The old preset, larger than the file-size limit below.
    const auto file = sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs");
    {
        PresetInstance instance;
        ASSERT_TRUE (instance.manager->savePreset ("My Verb", {}));
    }
    const auto before = file.loadFileAsString();
    // More than 600 characters, so the old file is larger than the 512-byte limit the child
    // process runs under.
    ASSERT_GT (before.length(), 600);

    // A child process saves over it under a 512-byte file-size limit.
    const auto exitCode = exitCodeUnderFileSizeLimit ([]
                                                      {
                                                          PresetInstance instance;
                                                          instance.processor.setValue ("ReverbTime", 7.5f);
                                                          const auto saved = instance.manager->savePreset ("My Verb", {});
                                                          const auto reasonGiven = instance.manager->getLastSaveFailure() == "Not enough disk space";
                                                          return saved ? 1 : (reasonGiven ? 0 : 2); });
    EXPECT_EQ (exitCode, 0) << "1: the save reported success, 2: no reason given";

    // The old contents survive, and the folder holds only that one file.
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left";
}
#endif

TEST_F (PresetManagerFixture, HostileUserFilesNeitherHangNorCrash)
{
    // A processing instruction followed by text sent JUCE's parser into an
    // endless loop, and 50,000 levels (350 KB, under the size cap) overflowed
    // the stack; both are read when the list is built and when loaded. The
    // first is well-formed and loads (as the default state: it sets nothing);
    // the others are refused and load nothing.
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Loop.rbprs"), "<plist><dict><?x?>a</dict></plist>");
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Deep.rbprs"),
                   juce::String::repeatedString ("<dict>", 50000) + juce::String::repeatedString ("</dict>", 50000));
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Reference.rbprs"), "<plist><dict><key>RoomSize</key><real>&#x");
    PresetInstance instance;
    auto& manager = *instance.manager;
    // Read before any load, as the value a file that sets nothing should leave.
    const auto defaultRoomSize = instance.processor.getValue ("RoomSize");

    // Each round loads PLATE first, so RoomSize tells the outcome apart. LOOP gives the default
    // value, while the refused files keep PLATE's value.
    for (const auto* name : { "LOOP", "DEEP", "REFERENCE" })
    {
        // Its return value is ignored because PLATE may already be current from the round before.
        // The assert below checks where it ended.
        manager.loadPreset (instance.find ("PLATE"));
        ASSERT_EQ (manager.currentPreset, instance.find ("PLATE"));
        const auto plateRoomSize = instance.processor.getValue ("RoomSize");
        const auto readable = juce::String (name) == "LOOP";
        EXPECT_EQ (manager.loadPreset (instance.find (name)), readable) << name;
        EXPECT_FLOAT_EQ (instance.processor.getValue ("RoomSize"), readable ? defaultRoomSize : plateRoomSize) << name;
    }
}
