/*
 * Tests the preset model without a manager: how a PresetDirectory gets its name from a type number
 * or a folder path, how a Preset's directory list follows its favourite flag and how it leaves its
 * directory when destroyed, how the user-data folder helpers create or refuse folder levels under
 * a sandbox, and which strings the name rules accept as preset file names, with the reason text
 * given for a refusal.
 */
#include "FileSystemHelpers.h"
#include "Preset.h"
#include "PresetFolders.h"
#include "PresetNameRules.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

using Names = std::vector<juce::String>;

// Types 0 to 2 take fixed names and ignore the text passed in, while type 3 keeps that text as
// given. The path constructor takes the last component with either separator, upper-cases it and
// sets type 3.
TEST (PresetDirectory, FixedAndFolderNames)
{
    EXPECT_EQ (PresetDirectory (0, "anything").name, "ALL");
    EXPECT_EQ (PresetDirectory (1, "").name, "USER");
    EXPECT_EQ (PresetDirectory (2, "x").name, "FAVOURITES");
    EXPECT_EQ (PresetDirectory (3, "Kept").name, "Kept");
    EXPECT_EQ (PresetDirectory (1, "").isDirectory, 1);

    const PresetDirectory windowsFolder ("C:\\Packs\\Deep Space");
    EXPECT_EQ (windowsFolder.name, "DEEP SPACE");
    EXPECT_EQ (windowsFolder.getType(), 3);
    EXPECT_EQ (windowsFolder.path, "C:\\Packs\\Deep Space");
    EXPECT_EQ (PresetDirectory ("/home/me/Packs/Deep Space").name, "DEEP SPACE");
    EXPECT_EQ (PresetDirectory ("Loose").name, "LOOSE");
}

// createUserPreset enters the preset in the user directory's list. Setting favourite twice adds
// FAVOURITES once, and clearing it removes it.
TEST (Preset, DirectoryNamesFollowFavourites)
{
    PresetDirectory user (1, "");
    {
        std::unique_ptr<Preset> preset (Preset::createUserPreset ("/p/My Verb.rbprs", "MY VERB", &user, {}));
        EXPECT_EQ (preset->kind, 1);
        EXPECT_EQ (preset->directoryNames, (Names { "ALL", "USER" }));
        ASSERT_EQ (user.presets.size(), 1u);

        preset->setFavourite (true);
        EXPECT_EQ (preset->directoryNames, (Names { "ALL", "USER", "FAVOURITES" }));

        preset->setFavourite (true);
        preset->setFavourite (false);
        EXPECT_FALSE (preset->favourite);
        EXPECT_EQ (preset->directoryNames, (Names { "ALL", "USER" }));
    }

    // A destroyed preset leaves its directory's list.
    EXPECT_TRUE (user.presets.empty());
}

// Asking for the Presets level creates it inside the sandbox. An empty sub-name returns the
// user-data folder itself.
TEST (PresetFolders, CreatesTheUserDataFolderLevels)
{
    PresetSandbox sandbox;
    const auto presets = getUserDataFolder ("Presets");

    EXPECT_EQ (presets, sandbox.getPresetsFolder());
    EXPECT_TRUE (presets.isDirectory());
    EXPECT_EQ (getUserDataFolder ({}), sandbox.getUserDataFolder());
    EXPECT_TRUE (getSharedDataFolder ("Presets").isDirectory());
}

TEST (PresetFolders, ALevelThatCannotBeMadeGivesTheEmptyFile)
{
    PresetSandbox sandbox;
    // A file where the "TAVRIX Reverb" folder should be: the level below cannot be created.
    writeTextFile (sandbox.getUserDataFolder(), "in the way");
    EXPECT_EQ (getUserDataFolder ("Presets"), juce::File());

    PlatformFolders::ScopedOverride noDocuments (PlatformFolders::Location::documents, juce::File());
    EXPECT_EQ (getUserDataFolder ("Presets"), juce::File());
    // Both failures give the empty File, and ensureDirectoryExists refuses the empty File.
    EXPECT_FALSE (ensureDirectoryExists (juce::File()));
}

TEST (PresetNameRules, RefusesNamesThatAreNotPlainFileNames)
{
    for (const auto* good : { "My Verb", "Old", "a.b", "Ünïcödé Hall", "100% Wet", "Plate (dark)" })
        EXPECT_TRUE (isValidPresetName (juce::CharPointer_UTF8 (good))) << good;

    const juce::String bad[] = {
        "",
        ".",
        "..",
        "../escape",
        "..\\escape",
        "sub/name",
        "sub\\name",
        "/absolute",
        "C:evil",
        "a*b",
        "a?b",
        "a\"b",
        "a<b",
        "a>b",
        "a|b",
        "tab\there",
        "new\nline",
        juce::String::charToString (0x7f),
        "trailing.",
        "trailing ",
        "CON",
        "nul",
        "Com1",
        "LPT9.txt",
        "aux ",
        // Every device name Windows reserves, also with an extension.
        "COM0",
        "lpt0",
        "CONIN$",
        "conout$.rbprs",
        "CLOCK$",
        juce::CharPointer_UTF8 ("COM\xc2\xb9"),
        juce::CharPointer_UTF8 ("com\xc2\xb2"),
        juce::CharPointer_UTF8 ("LPT\xc2\xb3.txt"),
        "a" + juce::String::charToString (0x1f) + "b",
        // Characters that XML cannot hold: the name would make the host's state unreadable.
        "a" + juce::String::charToString (0xfffe),
        juce::String::charToString (0xffff) + "b",
    };

    // Each refused name also gets a non-empty reason, so the save path always has text to report.
    for (const auto& name : bad)
    {
        EXPECT_FALSE (isValidPresetName (name)) << name;
        EXPECT_TRUE (presetNameProblem (name).isNotEmpty()) << name;
    }

    // Device names are matched whole: COM10, COMA, CONIN and CLOCK pass, while COM1 and CONIN$ are
    // refused above. A leading "~" is allowed.
    for (const auto* fine : { "Console", "COM10", "LPT", "CONIN", "CLOCK", "COMA", "LPT\xc2\xb4", "~Lush Hall~", "\xef\xbf\xbd \xee\x80\x80 \xf0\x9d\x84\x9e" })
        EXPECT_TRUE (isValidPresetName (juce::CharPointer_UTF8 (fine))) << fine;

    // The reason is short and names what to fix.
    EXPECT_EQ (presetNameProblem ("Test/Slash"), "Name cannot contain /");
    // The trailing spaces are what gets reported here.
    EXPECT_EQ (presetNameProblem ("  Spaced  "), "Name cannot end in a dot or space");
    EXPECT_EQ (presetNameProblem ("COM1"), "Name is reserved by Windows");
    EXPECT_EQ (presetNameProblem ("A" + juce::String::charToString (0xffff)), "Name holds a character that cannot be stored");
    EXPECT_EQ (presetNameProblem ("My Verb"), juce::String());
}
