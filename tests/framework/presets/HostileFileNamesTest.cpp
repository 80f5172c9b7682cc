/*
 * Checks that preset listing leaves out files and folders whose names are not UTF-8 or hold
 * characters XML cannot carry, while still listing the readable names beside them. The fixture
 * makes such entries with POSIX open and mkdir, since juce::File cannot name them, and records
 * each path in made. Its destructor removes them before the PresetSandbox member is destroyed.
 * Paths go in at the front, so removal runs in reverse order of making: a file inside a raw folder
 * goes before that folder, which remove could not delete while it still held an entry.
 */
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
/** 60 four-byte forms of "/": juce::String wrote past its buffer for such a name. */
std::string overlongName()
{
    std::string name;

    // Sixty repeats of four bytes give 240 bytes before any suffix is added.
    for (int i = 0; i < 60; ++i)
        name += "\xf0\x80\x80\xaf";

    return name;
}

std::string rawPath (const juce::File& folder, const std::string& rawName)
{
    // Joined with a plain "/", so the raw bytes reach the file system as they are, with nothing
    // parsing them on the way.
    return folder.getFullPathName().toStdString() + "/" + rawName;
}

struct HostileFileNamesTest : public ::testing::Test
{
    /** A file whose name is any bytes, which juce::File cannot name. */
    void makeRawFile (const juce::File& folder, const std::string& rawName)
    {
        ASSERT_TRUE (folder.createDirectory());
        const auto path = rawPath (folder, rawName);
        const auto descriptor = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE (descriptor, 0);
        // Eight bytes of a minimal plist, the same body as the readable presets, so only the name
        // sets these files apart.
        ASSERT_EQ (::write (descriptor, "<plist/>", 8), 8);
        ::close (descriptor);
        made.insert (made.begin(), path);
    }

    void makeRawFolder (const juce::File& folder, const std::string& rawName)
    {
        const auto path = rawPath (folder, rawName);
        ASSERT_EQ (::mkdir (path.c_str(), 0755), 0);
        made.insert (made.begin(), path);
    }

    // Removed here: the sandbox removes the rest with JUCE, whose listing these names would break.
    ~HostileFileNamesTest() override
    {
        for (const auto& path : made)
            ::remove (path.c_str());
    }

    PresetSandbox sandbox;
    std::vector<std::string> made;
};
} // namespace

TEST_F (HostileFileNamesTest, NamesThatAreNotUtf8OrNotXmlAreSkippedInTheUserFolders)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("Good.rbprs"), "<plist/>");
    makeRawFile (sandbox.getPresetsFolder(), "~Tilde.rbprs"); // juce::File::getChildFile reads "~" as the home folder
    writeTextFile (sandbox.getUserDataFolder().getChildFile ("Old.rbprs"), "<plist/>");
    ASSERT_TRUE (sandbox.getPresetsFolder().getChildFile ("Folder.rbprs").createDirectory());
    // Skipped entries in both user folders; the last check below relies on the one in the user
    // data folder being left where it is.
    makeRawFile (sandbox.getPresetsFolder(), overlongName() + ".rbprs");
    makeRawFile (sandbox.getPresetsFolder(), "Bad\xff.rbprs");
    makeRawFile (sandbox.getPresetsFolder(), "\xed\xa0\x80.rbprs");
    makeRawFile (sandbox.getUserDataFolder(), overlongName() + ".rbprs");
    // UTF-8, but nothing XML can hold: a control character, U+FFFE, U+FFFF.
    makeRawFile (sandbox.getPresetsFolder(), "Ctl\x01A.rbprs");
    makeRawFile (sandbox.getPresetsFolder(), "\xef\xbf\xbe.rbprs");
    makeRawFile (sandbox.getUserDataFolder(), "Old\xef\xbf\xbf.rbprs");

    PresetInstance instance;
    juce::StringArray userPresets;

    for (auto* preset : instance.manager->presets)
        if (preset->kind == PresetKind::userFile)
            userPresets.add (preset->name);

    // Only the three readable names are listed, upper-cased and sorted; Old comes from the user
    // data folder and the other two from the presets folder.
    EXPECT_EQ (userPresets, (juce::StringArray { "GOOD", "OLD", "~TILDE" }));
    ASSERT_NE (instance.find ("~TILDE"), nullptr);
    // The path keeps the literal "~", so it names the file in the presets folder and not the home
    // folder.
    EXPECT_EQ (instance.find ("~TILDE")->path, sandbox.getPresetsFolder().getFullPathName() + "/~Tilde.rbprs");

    // Saving lists the older location again to remove its copy of the name.
    ASSERT_TRUE (instance.manager->savePreset ("Old", {}));
    EXPECT_FALSE (sandbox.getUserDataFolder().getChildFile ("Old.rbprs").exists());
    // Checked with access and a raw path, since juce::File cannot name this file; 0 means it still
    // exists.
    EXPECT_EQ (::access (rawPath (sandbox.getUserDataFolder(), overlongName() + ".rbprs").c_str(), F_OK), 0) << "skipped, not touched";
}

TEST_F (HostileFileNamesTest, NamesThatAreNotUtf8OrNotXmlAreSkippedInPackFolders)
{
    // Shared pack folders sit under a ProgramData folder beside the sandbox's documents; each
    // subfolder of Presets is listed as a directory.
    const auto packs = sandbox.getDocuments().getSiblingFile ("ProgramData").getChildFile ("TAVRIX/TAVRIX Reverb/Presets");
    writeTextFile (packs.getChildFile ("Pack/Fine.rbprs"), "<plist/>");
    makeRawFile (packs.getChildFile ("Pack"), overlongName() + ".rbprs");
    // A raw-named folder with a readable file inside: the folder's name alone keeps it out, so no
    // INSIDE preset appears below.
    makeRawFolder (packs, overlongName());
    makeRawFile (packs, overlongName() + "/Inside.rbprs");
    makeRawFile (packs.getChildFile ("Pack"), "Bell\x07.rbprs");
    makeRawFolder (packs, "Pack\xef\xbf\xbf");
    makeRawFile (packs, "Pack\xef\xbf\xbf/Inside.rbprs");

    FakePresetProcessor processor;
    PresetManager manager ("rbprs", {}, "Default", std::make_unique<PresetParser>());
    processor.manager = &manager;
    // The source mode is set before initialise, which then builds the lists read below.
    manager.setSourceMode (PresetManager::sourceSharedFolder);
    manager.initialise (&processor, nullptr, processor.parameters.copyState());

    juce::StringArray directories, presets;

    for (auto* directory : manager.directories)
        directories.add (directory->name);

    for (auto* preset : manager.presets)
        presets.add (preset->name);

    EXPECT_EQ (directories, (juce::StringArray { "ALL", "USER", "FAVOURITES", "PACK" }));
    EXPECT_EQ (presets, (juce::StringArray { "DEFAULT", "FINE" }));
    // Cleared before the manager goes out of scope, since processor is declared first and outlives
    // it.
    processor.manager = nullptr;
}
#endif
