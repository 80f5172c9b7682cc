#include "InterProcessFileLock.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
constexpr std::chrono::milliseconds shortWait { 20 };

juce::PropertiesFile::Options optionsOfEarlierVersions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "TAVRIX Reverb";
    options.folderName = "TAVRIX";
    options.filenameSuffix = "settings";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1;
    return options;
}

juce::String manyFavourites (int count)
{
    juce::StringArray lines;

    for (int i = 0; i < count; ++i)
        lines.add ("USER/PRESET " + juce::String (i));

    return lines.joinIntoString ("\n") + "\n";
}

struct PluginSettingsStoreTest : public ::testing::Test
{
    PresetSandbox sandbox;
    PluginSettingsStore store { shortWait };
};
} // namespace

TEST_F (PluginSettingsStoreTest, FilesOfEarlierVersionsReadAndTheyReadOurs)
{
    const auto text = juce::String ("FACTORY/PLATE\nUSER/\"QUOTED\" & <ODD>\n");
    {
        juce::PropertiesFile earlier (store.getFile(), optionsOfEarlierVersions());
        earlier.setValue ("favourites", text);
        earlier.setValue ("window", "<size w=\"3\"/>"); // stored by JUCE as a child element
        ASSERT_TRUE (earlier.save());
    }

    EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> (text));

    // Writing keeps the value this version does not know.
    ASSERT_TRUE (store.saveFavouritesText ("USER/MY VERB\n"));
    juce::PropertiesFile earlier (store.getFile(), optionsOfEarlierVersions());
    EXPECT_EQ (earlier.getValue ("favourites"), "USER/MY VERB\n");
    EXPECT_EQ (earlier.getValue ("window"), "<size w=\"3\"/>");

    EXPECT_TRUE (store.getFile().isAChildOf (sandbox.getDocuments().getParentDirectory()));
    EXPECT_TRUE (store.getLockFile().isAChildOf (sandbox.getDocuments().getParentDirectory()));
}

TEST_F (PluginSettingsStoreTest, ManyFavouritesRoundTrip)
{
    const auto text = manyFavourites (100000);
    ASSERT_TRUE (store.saveFavouritesText (text));
    EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> (text));
}

TEST_F (PluginSettingsStoreTest, HostileFilesReadAsNothingAndAreReplacedByTheNextSave)
{
    std::string deep = "<PROPERTIES>";

    for (int level = 0; level < 200000; ++level)
        deep += "<VALUE>";

    const std::pair<const char*, std::string> cases[] = {
        { "nested 200,000 deep", deep },
        { "external DTD and an undeclared entity", "<!DOCTYPE PROPERTIES SYSTEM \"/dev/zero\"><PROPERTIES>&u;<VALUE name=\"favourites\" val=\"A/B\"/></PROPERTIES>" },
        { "declared entities", "<!DOCTYPE p [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><PROPERTIES><VALUE name=\"favourites\" val=\"&b;\"/></PROPERTIES>" },
        { "another root", "<SETTINGS><VALUE name=\"favourites\" val=\"A/B\"/></SETTINGS>" },
        { "not UTF-8", "<PROPERTIES><VALUE name=\"favourites\" val=\"\xc0\xaf\"/></PROPERTIES>" },
        { "cut short", "<PROPERTIES><VALUE name=\"favourites\" val=\"A/B" },
    };

    for (const auto& [name, bytes] : cases)
    {
        ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (store.getFile().replaceWithData (bytes.data(), bytes.size())) << name;
        EXPECT_FALSE (store.loadStoredFavourites().has_value()) << name;
        ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n")) << name;
        EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\n") << name;
    }

    // Larger than any settings file: not read at all.
    {
        juce::FileOutputStream out (store.getFile());
        ASSERT_TRUE (out.openedOk());
        out.setPosition (PluginSettingsStore::maximumFileSize);
        out.writeText ("<PROPERTIES/>", false, false, nullptr);
    }
    EXPECT_FALSE (store.loadStoredFavourites().has_value());
}

#if ! JUCE_WINDOWS
TEST_F (PluginSettingsStoreTest, ASettingsFileThatIsAFifoIsNeitherOpenedNorKept)
{
    ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (store.getFile().getFullPathName().toRawUTF8(), 0600), 0);

    // Opening it for reading would block until a writer came.
    EXPECT_FALSE (store.loadStoredFavourites().has_value());
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    EXPECT_TRUE (store.getFile().existsAsFile());
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\n");
}

TEST_F (PluginSettingsStoreTest, ALockHeldByAnotherProcessIsWaitedOnForABoundedTime)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));

    int held[2], release[2];
    ASSERT_EQ (::pipe (held), 0);
    ASSERT_EQ (::pipe (release), 0);
    const auto child = fork();
    ASSERT_GE (child, 0);

    if (child == 0)
    {
        // Holds the lock until the parent closes its end of the pipe.
        ::close (release[1]);
        const InterProcessFileLock lock (store.getLockFile(), std::chrono::milliseconds (1000));
        const char answer = lock.isLocked() ? 'y' : 'n';
        [[maybe_unused]] const auto sent = ::write (held[1], &answer, 1);
        char ignored = 0;
        [[maybe_unused]] const auto closed = ::read (release[0], &ignored, 1);
        _exit (0);
    }

    ::close (release[0]);
    char answer = 0;
    ASSERT_EQ (::read (held[0], &answer, 1), 1);
    ASSERT_EQ (answer, 'y');

    // Nothing is read, and nothing is written without the lock.
    EXPECT_FALSE (store.loadStoredFavourites().has_value());
    EXPECT_FALSE (store.saveFavouritesText ("FACTORY/ROOM\n"));

    ::close (release[1]);
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    ::close (held[0]);
    ::close (held[1]);

    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\n");
    EXPECT_TRUE (store.saveFavouritesText ("FACTORY/ROOM\n"));
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/ROOM\n");
}

TEST_F (PluginSettingsStoreTest, AShortWriteKeepsTheStoredFavourites)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    const auto before = store.getFile().loadFileAsString();

    // A child process saves many favourites under a 512-byte file-size limit.
    EXPECT_EQ (exitCodeUnderFileSizeLimit ([]
                                           { return PluginSettingsStore (shortWait).saveFavouritesText (manyFavourites (1000)) ? 1 : 0; }),
               0)
        << "the save reported success";
    EXPECT_EQ (store.getFile().loadFileAsString(), before);
    EXPECT_EQ (store.getFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*.tmp"), 0) << "no temporary file is left";
}
#endif

TEST_F (PluginSettingsStoreTest, TwoHoldersInOneProcessExcludeEachOther)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    {
        const InterProcessFileLock other (store.getLockFile(), shortWait);
        ASSERT_TRUE (other.isLocked());
        EXPECT_FALSE (store.loadStoredFavourites().has_value());
        EXPECT_FALSE (store.saveFavouritesText ("FACTORY/ROOM\n"));
    }

    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\n");
}

TEST_F (PluginSettingsStoreTest, FavouritesNotStoredForTheLockAreStoredAtTheNextSave)
{
    PresetInstance instance;
    instance.find ("PLATE")->setFavourite (true);
    ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());
    {
        const InterProcessFileLock other (store.getLockFile(), shortWait);
        ASSERT_TRUE (other.isLocked());
        instance.manager->saveFavourites();
        EXPECT_FALSE (store.loadStoredFavourites().has_value());
    }

    instance.manager->saveFavourites();
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/PLATE\n");
}
