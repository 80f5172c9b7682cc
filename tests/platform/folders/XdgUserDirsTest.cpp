// The Linux Documents folder look-up. HOME and XDG_CONFIG_HOME point into a temporary folder for
// every test here (and are restored afterwards): nothing reads the real home folder.
#include "XdgUserDirs.h"
#include "PlatformFolders.h"
#include "ScopedEnvironment.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#if JUCE_LINUX || JUCE_BSD

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{
/** A temporary home folder that HOME names, with XDG_CONFIG_HOME unset. */
struct TemporaryHome
{
    TemporaryHome()
    {
        environment.set ("HOME", home.getFullPathName().toStdString());
        environment.set ("XDG_CONFIG_HOME", std::nullopt);
        configFolder.createDirectory();
    }

    ~TemporaryHome() { home.deleteRecursively(); }

    juce::File makeFolder (const juce::String& relativePath) const
    {
        const auto folder = home.getChildFile (relativePath);
        folder.createDirectory();
        return folder;
    }

    juce::File home = createUniqueTemporaryFolder ("tavrix-xdg-test");
    juce::File configFolder = home.getChildFile (".config");
    juce::File userDirs = configFolder.getChildFile ("user-dirs.dirs");
    ScopedEnvironment environment;
};

/** Writes the text as it is (JUCE's replaceWithText would turn "\n" into "\r\n"). */
void write (const juce::File& file, const std::string& text)
{
    ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));
}

std::optional<juce::String> entryOf (const std::string& text)
{
    return XdgUserDirs::findDocumentsEntry (text, "/home/someone");
}
} // namespace

TEST (XdgUserDirs, DocumentsLinesReadAsTheUserDirsFormatSays)
{
    const char withNul[] = "XDG_DOCUMENTS_DIR=\"/nul\0byte\"\n";
    const std::vector<std::pair<std::string, std::optional<juce::String>>> cases {
        { "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/someone/Documents" },
        { "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", "/srv/papers" },
        { "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/someone" },
        { "  \tXDG_DOCUMENTS_DIR = \"$HOME/Spaced\"\n", "/home/someone/Spaced" },
        { "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", "/home/someone/Dokumente" }, // no line end
        { "XDG_DOCUMENTS_DIR=\"$HOME/Windows\"\r\n", "/home/someone/Windows" },
        { "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Quoted\\\" Files\"\n", "/home/someone/My \"Quoted\" Files" },
        { "XDG_DOCUMENTS_DIR=\"/back\\\\slash\"\n", "/back\\slash" },
        { "XDG_DOCUMENTS_DIR=\"/a/$HOME/b\"\n", "/a/$HOME/b" }, // "$HOME" only at the start
        { "XDG_DOCUMENTS_DIR=\"$HOME/Caf\xc3\xa9\"\n", juce::String::fromUTF8 ("/home/someone/Caf\xc3\xa9") },
        { "XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/second\"\n", "/second" }, // the last line counts
        { "XDG_DOCUMENTS_DIR=\"/kept\"\nXDG_DOCUMENTS_DIR=relative\n", "/kept" }, // an invalid line changes nothing
        { "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/someone/Docs" },
        { "# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR=$HOME/Unquoted\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR=\"Relative/Path\"\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR=\"\"\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR=\"$HOME/Open\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR \"$HOME/NoEquals\"\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR_OLD=\"/old\"\nXDG_DESKTOP_DIR=\"/desk\"\n", std::nullopt },
        { "XDG_DOCUMENTS_DIR=\"/bad\xff\"\n", std::nullopt },
        { std::string (withNul, sizeof (withNul) - 1), std::nullopt },
        { "", std::nullopt },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (entryOf (text), expected) << text;
}

// SmallFileReader decides what is read (its own tests take every kind of file); here, that the
// file is read within the size this look-up allows, and that anything not read gives the fallback.
TEST (XdgUserDirs, AFileThatIsNotASmallRegularFileIsIgnoredWithoutBlocking)
{
    TemporaryHome home;
    const auto named = home.makeFolder ("Named");
    const auto fallback = home.home.getChildFile ("Documents");
    const std::string validLine = "XDG_DOCUMENTS_DIR=\"$HOME/Named\"\n";

    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> make;
        juce::File expected;
    };

    const std::vector<Case> cases {
        { "a regular file", [&] (const juce::File& f)
          { write (f, validLine); },
          named },
        { "a regular file of exactly the size allowed", [&] (const juce::File& f)
          { write (f, validLine + std::string (XdgUserDirs::maximumFileSize - validLine.size(), '#')); },
          named },
        { "nothing", [] (const juce::File&) {}, fallback },
        { "a file one byte over the size allowed", [&] (const juce::File& f)
          { write (f, validLine + std::string (XdgUserDirs::maximumFileSize + 1 - validLine.size(), '#')); },
          fallback },
        { "a FIFO", [] (const juce::File& f)
          { ASSERT_EQ (mkfifo (f.getFullPathName().toRawUTF8(), 0600), 0); },
          fallback },
    };

    for (const auto& c : cases)
    {
        home.userDirs.deleteRecursively();
        c.make (home.userDirs);
        EXPECT_EQ (XdgUserDirs::findDocumentsFolder().getFullPathName(), c.expected.getFullPathName()) << c.what;
    }
}

TEST (XdgUserDirs, TheFileIsFoundInTheConfigurationFolderTheEnvironmentNames)
{
    TemporaryHome home;
    home.makeFolder ("FromDotConfig");
    const auto fromEnvironment = home.makeFolder ("FromEnvironment");
    const auto elsewhere = home.makeFolder ("elsewhere");
    write (home.userDirs, "XDG_DOCUMENTS_DIR=\"$HOME/FromDotConfig\"\n");
    write (elsewhere.getChildFile ("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/FromEnvironment\"\n");

    {
        ScopedEnvironment environment;
        environment.set ("XDG_CONFIG_HOME", elsewhere.getFullPathName().toStdString());
        EXPECT_EQ (XdgUserDirs::findDocumentsFolder(), fromEnvironment);
    }

    for (const char* ignored : { "", "relative/config" })
    {
        ScopedEnvironment environment;
        environment.set ("XDG_CONFIG_HOME", std::string (ignored));
        EXPECT_EQ (XdgUserDirs::findDocumentsFolder(), home.home.getChildFile ("FromDotConfig")) << ignored;
    }

    // A named folder that does not exist gives $HOME/Documents, as JUCE's look-up did.
    write (home.userDirs, "XDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n");
    EXPECT_EQ (XdgUserDirs::findDocumentsFolder(), home.home.getChildFile ("Documents"));
}

TEST (XdgUserDirs, TheDocumentsFolderIsLookedUpOnceForAnEnvironmentAndOverridesStillWin)
{
    {
        // The first look-up of this environment meets a FIFO: it neither waits nor counts.
        TemporaryHome withFifo;
        ASSERT_EQ (mkfifo (withFifo.userDirs.getFullPathName().toRawUTF8(), 0600), 0);
        EXPECT_EQ (PlatformFolders::getDocumentsFolder(), withFifo.home.getChildFile ("Documents"));
    }

    TemporaryHome home;
    const auto first = home.makeFolder ("First");
    home.makeFolder ("Second");
    write (home.userDirs, "XDG_DOCUMENTS_DIR=\"$HOME/First\"\n");
    EXPECT_EQ (PlatformFolders::getDocumentsFolder(), first);

    // Not read again: neither another text nor a FIFO in its place changes anything.
    write (home.userDirs, "XDG_DOCUMENTS_DIR=\"$HOME/Second\"\n");
    EXPECT_EQ (PlatformFolders::getDocumentsFolder(), first);
    home.userDirs.deleteFile();
    ASSERT_EQ (mkfifo (home.userDirs.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (PlatformFolders::getDocumentsFolder(), first);

    {
        PlatformFolders::ScopedOverride overridden (PlatformFolders::Location::documents, home.home.getChildFile ("Override"));
        EXPECT_EQ (PlatformFolders::getDocumentsFolder(), home.home.getChildFile ("Override"));
    }

    // Another home is another look-up.
    TemporaryHome other;
    EXPECT_EQ (PlatformFolders::getDocumentsFolder(), other.home.getChildFile ("Documents"));
    EXPECT_EQ (PlatformFolders::getSettingsFolder(), other.home.getChildFile (".config"));
}

#endif
