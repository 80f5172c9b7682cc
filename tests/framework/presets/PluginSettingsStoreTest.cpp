/*
 * Tests a store that keeps the favourites text in a JUCE properties XML file guarded by a lock
 * file beside it. Each test gets a fresh sandbox and a store whose lock wait is 20 ms, so a save
 * against a held lock gives up quickly. The tests cover reading files that juce::PropertiesFile
 * wrote and keeping values the store does not know, and refusing to read or replace files that are
 * malformed, too large, unreadable, FIFOs or links to anything but a regular file. They also cover
 * writing through links, lock exclusion across and within processes, and changes set aside while
 * another holds the lock and taken in later. Failures are checked by the exact message
 * saveFavouritesText returns.
 */
#include "InterProcessFileLock.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#if ! JUCE_WINDOWS
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
// Short, so that a save facing a held lock fails without slowing the tests.
constexpr std::chrono::milliseconds shortWait { 20 };

// Opens the store's file as a plain juce::PropertiesFile in XML with no timed saving (-1), so a
// test writes and reads values the way such a file does, outside the store.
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

// count lines "USER/PRESET n", joined by line feeds with a final one; 2 gives "USER/PRESET
// 0\nUSER/PRESET 1\n".
juce::String manyFavourites (int count)
{
    juce::StringArray lines;

    for (int i = 0; i < count; ++i)
        lines.add ("USER/PRESET " + juce::String (i));

    return lines.joinIntoString ("\n") + "\n";
}

#if ! JUCE_WINDOWS
/** Runs body in a child process that, when the test runs as root (who may
    read any file), first becomes the user "nobody"; the body's exit code, or
    -1 when it did not exit normally. */
int exitCodeWithoutRootRights (const std::function<int()>& body)
{
    // The child ends through _exit, which runs no destructors, so it neither tears down the
    // sandbox nor runs the test framework's exit code.
    const auto child = fork();

    if (child == 0)
    {
        // setgroups goes first because setuid takes away the right to call it. A failure exits
        // with 100, which fails every caller here, since each expects 0.
        if (::geteuid() == 0 && (::setgroups (0, nullptr) != 0 || ::setgid (65534) != 0 || ::setuid (65534) != 0))
            _exit (100);

        _exit (body());
    }

    int status = 0;
    // -1 covers a failed fork, a failed wait and a child ended by a signal.
    return child > 0 && ::waitpid (child, &status, 0) == child && WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
#endif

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
        // Inside a block, so this PropertiesFile is saved and closed before the store reads the
        // file.
        juce::PropertiesFile earlier (store.getFile(), optionsOfEarlierVersions());
        earlier.setValue ("favourites", text);
        earlier.setValue ("window", "<size w=\"3\"/>"); // stored by JUCE as a child element
        ASSERT_TRUE (earlier.save());
    }

    EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> (text));

    // Writing keeps the value this version does not know.
    ASSERT_TRUE (store.saveFavouritesText ("USER/MY VERB\n"));
    juce::PropertiesFile earlier (store.getFile(), optionsOfEarlierVersions());
    // A fresh PropertiesFile opened after the save, so it reads what the store wrote.
    EXPECT_EQ (earlier.getValue ("favourites"), "USER/MY VERB\n");
    EXPECT_EQ (earlier.getValue ("window"), "<size w=\"3\"/>");

    // Both the file and its lock lie under the sandbox's root folder, so no test writes outside
    // it.
    EXPECT_TRUE (store.getFile().isAChildOf (sandbox.getDocuments().getParentDirectory()));
    EXPECT_TRUE (store.getLockFile().isAChildOf (sandbox.getDocuments().getParentDirectory()));
}

TEST_F (PluginSettingsStoreTest, ManyFavouritesRoundTrip)
{
    // 100,000 lines must come back unchanged, neither cut short nor reordered.
    const auto text = manyFavourites (100000);
    ASSERT_TRUE (store.saveFavouritesText (text));
    EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> (text));
}

TEST_F (PluginSettingsStoreTest, FilesThatAreNotSettingsReadAsNothingAndAreNeverReplaced)
{
    std::string deep = "<PROPERTIES>";

    // 200,000 opening tags that are never closed.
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

    // They may hold the user's favourites in a form this version does not know, or another program's values.
    for (const auto& [name, bytes] : cases)
    {
        // Made again on each pass, as a pass may leave the folder without the file.
        ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (store.getFile().replaceWithData (bytes.data(), bytes.size())) << name;
        // None of these reads as favourites: the result has no value, which is not the same as an
        // empty text.
        EXPECT_FALSE (store.loadStoredFavourites().has_value()) << name;

        // The save fails with this message, and the bytes stay exactly as they were, compared byte
        // for byte below.
        EXPECT_EQ (store.saveFavouritesText ("FACTORY/HALL\n").getErrorMessage(), "This version cannot read the settings file") << name;
        juce::MemoryBlock left;
        ASSERT_TRUE (store.getFile().loadFileAsData (left));
        EXPECT_EQ (left, juce::MemoryBlock (bytes.data(), bytes.size())) << name;
    }

    // An empty file holds nothing to keep.
    ASSERT_TRUE (store.getFile().replaceWithText ({}));
    // An empty file, unlike the cases above, is replaced.
    EXPECT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\n");
}

TEST_F (PluginSettingsStoreTest, AFileThatCannotBeReadIsNeverReplaced)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    // Kept to restore the file later in the test.
    const auto kept = store.getFile().loadFileAsString();

    // Larger than any settings file: not read at all.
    {
        juce::FileOutputStream out (store.getFile());
        ASSERT_TRUE (out.openedOk());
        // Writing at offset maximumFileSize makes the file longer than the limit, whatever it held
        // before.
        out.setPosition (PluginSettingsStore::maximumFileSize);
        out.writeText ("<PROPERTIES/>", false, false, nullptr);
    }
    EXPECT_FALSE (store.loadStoredFavourites().has_value());
    EXPECT_EQ (store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage(), "The settings file is too large to be read");
    EXPECT_GT (store.getFile().getSize(), PluginSettingsStore::maximumFileSize);

    // A folder in its place.
    ASSERT_TRUE (store.getFile().deleteFile());
    // create makes the missing parent, leaving a folder at the settings file's path.
    ASSERT_TRUE (store.getFile().getChildFile ("inside").create());
    EXPECT_EQ (store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage(), "The settings file is not a regular file");
    // The refused save leaves the folder and its content as they were.
    EXPECT_TRUE (store.getFile().getChildFile ("inside").existsAsFile());
    ASSERT_TRUE (store.getFile().deleteRecursively());

#if ! JUCE_WINDOWS
    // A link to nothing (a disk not mounted now) is not replaced by a file either.
    ASSERT_TRUE (store.getFile().getSiblingFile ("elsewhere").createSymbolicLink (store.getFile(), true));
    EXPECT_EQ (store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage(), "The settings file is not a regular file");
    // Still the link; no file has been put in its place.
    EXPECT_TRUE (store.getFile().isSymbolicLink());
    ASSERT_TRUE (store.getFile().deleteFile());

    // No permission to read it, for a user without root's rights.
    ASSERT_TRUE (store.getFile().replaceWithText (kept));
    // With no rights on the file but full rights on the folder and the lock, the child running as
    // nobody can only fail at reading the file itself.
    ASSERT_EQ (::chmod (store.getFile().getFullPathName().toRawUTF8(), 0), 0);
    ASSERT_EQ (::chmod (store.getFile().getParentDirectory().getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (::chmod (store.getLockFile().getFullPathName().toRawUTF8(), 0666), 0);
    // The child exits with 0 only when the message starts with the expected text; the rest of the
    // message is not checked.
    EXPECT_EQ (exitCodeWithoutRootRights ([this]
                                          { return store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage().startsWith ("The settings file cannot be read") ? 0 : 1; }),
               0);
    // Rights restored so the parent can read the file and compare it with what was kept.
    ASSERT_EQ (::chmod (store.getFile().getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_EQ (store.getFile().loadFileAsString(), kept);
#endif
}

#if ! JUCE_WINDOWS
TEST_F (PluginSettingsStoreTest, ASettingsFileThatIsAFifoIsNeitherOpenedNorReplaced)
{
    ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());
    // A FIFO at the settings path, made before any save.
    ASSERT_EQ (::mkfifo (store.getFile().getFullPathName().toRawUTF8(), 0600), 0);

    // Opening it for reading would block until a writer came.
    EXPECT_FALSE (store.loadStoredFavourites().has_value());
    EXPECT_EQ (store.saveFavouritesText ("FACTORY/HALL\n").getErrorMessage(), "The settings file is not a regular file");
    struct stat info
    {
    };
    // lstat does not follow links, so this sees the path itself: still the FIFO made above, not a
    // replacement.
    ASSERT_EQ (::lstat (store.getFile().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
}

TEST_F (PluginSettingsStoreTest, ALockFileThatCannotBeUsedFailsTheSaveWithTheReason)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    // The raw path is needed for mkfifo and symlink, which take a C string.
    const auto lockPath = store.getLockFile().getFullPathName();

    // Three things at the lock's path that cannot serve as a lock file: a folder, a FIFO and a
    // link to a device.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        { "a folder", [&]
          { return store.getLockFile().createDirectory().wasOk(); } },
        { "a FIFO", [&]
          { return ::mkfifo (lockPath.toRawUTF8(), 0600) == 0; } },
        { "a device", [&]
          { return ::symlink ("/dev/null", lockPath.toRawUTF8()) == 0; } },
    };

    for (const auto& [name, makeLock] : cases)
    {
        // Clears what the last case left, or the lock file made by the first save.
        ASSERT_TRUE (store.getLockFile().deleteRecursively()) << name;
        ASSERT_TRUE (makeLock()) << name;

        EXPECT_EQ (store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage(), "The settings lock file cannot be used") << name;
        EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> ("FACTORY/HALL\n")) << name << ": reading needs no lock";
    }
}

TEST_F (PluginSettingsStoreTest, ASettingsFileThatIsALinkToARegularFileIsWrittenThroughAndStaysALink)
{
    // Kept elsewhere, as dotfiles kept in a repository or a synced folder are.
    const auto dotfiles = store.getFile().getParentDirectory().getParentDirectory().getSiblingFile ("dotfiles");
    const auto kept = dotfiles.getChildFile ("TAVRIX Reverb.settings");
    const auto between = dotfiles.getChildFile ("between.settings");
    ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());

    // The relative link resolves from the settings folder: "../.." reaches the folder that holds
    // dotfiles.
    const std::pair<const char*, std::string> cases[] = {
        { "an absolute link", kept.getFullPathName().toStdString() },
        { "a relative link", "../../dotfiles/TAVRIX Reverb.settings" },
        { "a link to a link", between.getFullPathName().toStdString() },
    };

    for (const auto& [name, linkText] : cases)
    {
        // Each case starts from an empty dotfiles folder.
        ASSERT_TRUE (dotfiles.deleteRecursively() && dotfiles.createDirectory()) << name;
        // &#10; is an XML line feed, so the stored favourites read as "FACTORY/HALL\n"; "other"
        // stands for a value the store must keep.
        ASSERT_TRUE (kept.replaceWithText ("<PROPERTIES><VALUE name=\"favourites\" val=\"FACTORY/HALL&#10;\"/><VALUE name=\"other\" val=\"1\"/></PROPERTIES>")) << name;
        ASSERT_EQ (::symlink (kept.getFullPathName().toRawUTF8(), between.getFullPathName().toRawUTF8()), 0) << name;
        // The result is not checked: on the first pass there may be nothing at the path.
        store.getFile().deleteFile();
        ASSERT_EQ (::symlink (linkText.c_str(), store.getFile().getFullPathName().toRawUTF8()), 0) << name;

        // The lock is the file's, beside it, whichever folder the link is in: another
        // home whose settings link to the same file holds it while it writes.
        const auto lockOfKept = kept.getSiblingFile (kept.getFileName() + ".lock");
        // The lock path follows every link to the final target, even through two links, and is the
        // target's name plus ".lock" beside it.
        EXPECT_EQ (store.getLockFile(), lockOfKept) << name;
        {
            // While another holder has kept's lock, the store neither writes nor reads.
            const InterProcessFileLock otherHome (lockOfKept, shortWait);
            ASSERT_TRUE (otherHome.isLocked()) << name;
            EXPECT_EQ (store.saveFavouritesText ("FACTORY/PLATE\n").getErrorMessage(), "The settings are locked by another instance") << name;
            EXPECT_FALSE (store.loadStoredFavourites().has_value()) << name;
        }

        EXPECT_TRUE (store.saveFavouritesText ("FACTORY/ROOM\n")) << name;
        // Written through: both links stay links, and the target holds the new favourites and
        // still the other value.
        EXPECT_TRUE (store.getFile().isSymbolicLink()) << name;
        EXPECT_TRUE (between.isSymbolicLink()) << name;
        EXPECT_TRUE (kept.loadFileAsString().contains ("FACTORY/ROOM")) << name;
        EXPECT_TRUE (kept.loadFileAsString().contains ("other")) << name;
        EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> ("FACTORY/ROOM\n")) << name;
        // Nothing is left beside the file but its lock file, and nothing beside the link.
        EXPECT_EQ (dotfiles.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 3) << name;
        EXPECT_TRUE (lockOfKept.existsAsFile()) << name;
        // No entry whose name starts with a dot is left in dotfiles after the save.
        EXPECT_EQ (dotfiles.getNumberOfChildFiles (juce::File::findFilesAndDirectories, ".*"), 0) << name;
        // The settings folder holds only the link.
        EXPECT_EQ (store.getFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << name;
    }

    // A link to anything else stays refused, and stays.
    const std::pair<const char*, juce::String> refused[] = {
        { "a link to a folder", dotfiles.getFullPathName() },
        { "a link to a device", "/dev/null" },
    };

    // The settings file is a link to a folder, then a link to a device: both are refused.
    for (const auto& [name, target] : refused)
    {
        store.getFile().deleteFile();
        ASSERT_EQ (::symlink (target.toRawUTF8(), store.getFile().getFullPathName().toRawUTF8()), 0) << name;
        EXPECT_EQ (store.saveFavouritesText ("FACTORY/PLATE\n").getErrorMessage(), "The settings file is not a regular file") << name;
        // The link is left in place and still points at the same target.
        EXPECT_EQ (store.getFile().getLinkedTarget().getFullPathName(), target) << name;
        EXPECT_FALSE (juce::File (target + ".lock").exists()) << name << ": a lock file was made beside it";
    }

    // The device the link pointed at is still there after the refused save.
    EXPECT_TRUE (juce::File ("/dev/null").exists());
}

TEST_F (PluginSettingsStoreTest, AFolderThatCannotBeWrittenOrMadeIsNamedInTheFailure)
{
    const auto folder = store.getFile().getParentDirectory();

    // Read-only for a user without root's rights (root writes into any folder that is not on a read-only file system).
    ASSERT_TRUE (folder.createDirectory());
    // 0555 makes the folder read-only for the unprivileged child; root could still write into it,
    // which is why the save runs in a child.
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);
    EXPECT_EQ (exitCodeWithoutRootRights ([this]
                                          { return store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage() == "The settings folder is read-only" ? 0 : 1; }),
               0);
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0755), 0);
    // The failed save made no file.
    EXPECT_FALSE (store.getFile().exists());

    // A file where the folder belongs.
    ASSERT_TRUE (folder.deleteRecursively());
    // A file at the folder's path, so the folder cannot be made.
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    EXPECT_EQ (store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage(), "The settings folder cannot be made");
    // The save leaves that file as it was.
    EXPECT_EQ (folder.loadFileAsString(), "not a folder");
}

TEST_F (PluginSettingsStoreTest, ALockHeldByAnotherProcessIsWaitedOnForABoundedTime)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));

    // held carries the child's y or n once it has tried the lock. The parent closes release to let
    // the child go, since a read on a pipe whose writers are all closed returns 0.
    int held[2], release[2];
    ASSERT_EQ (::pipe (held), 0);
    ASSERT_EQ (::pipe (release), 0);
    const auto child = fork();
    ASSERT_GE (child, 0);

    // The child first closes its own copy of release's write end; otherwise that copy would keep
    // its read from ever returning.
    if (child == 0)
    {
        // Holds the lock until the parent closes its end of the pipe.
        ::close (release[1]);
        // The lock is free at this point, so the 1000 ms wait should not run out.
        const InterProcessFileLock lock (store.getLockFile(), std::chrono::milliseconds (1000));
        const char answer = lock.isLocked() ? 'y' : 'n';
        [[maybe_unused]] const auto sent = ::write (held[1], &answer, 1);
        char ignored = 0;
        // Returns when the parent closes its end, and the child then exits.
        [[maybe_unused]] const auto closed = ::read (release[0], &ignored, 1);
        _exit (0);
    }

    ::close (release[0]);
    char answer = 0;
    // Blocks until the child has answered, so the checks below run while it holds the lock.
    ASSERT_EQ (::read (held[0], &answer, 1), 1);
    ASSERT_EQ (answer, 'y');

    // Nothing is read, and nothing is written without the lock.
    EXPECT_FALSE (store.loadStoredFavourites().has_value());
    EXPECT_FALSE (store.saveFavouritesText ("FACTORY/ROOM\n"));

    ::close (release[1]);
    int status = 0;
    // The checks below rely on the lock being free once the child has exited.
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
    // The stored file is the same as before the failed save.
    EXPECT_EQ (store.getFile().loadFileAsString(), before);
    EXPECT_EQ (store.getFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*.tmp"), 0) << "no temporary file is left";
}
#endif

// Tests see each wait for the lock as it begins: here the other holder lets go then, so the
// store takes the lock at its next try instead of waiting out its wait.
TEST_F (PluginSettingsStoreTest, AWaitForTheLockReachesTheTestHookAsItBegins)
{
    // Static, so the hook below, a lambda with no captures, can reach it.
    static std::unique_ptr<InterProcessFileLock> other;
    ASSERT_TRUE (store.getFile().getParentDirectory().createDirectory());
    other = std::make_unique<InterProcessFileLock> (store.getLockFile(), shortWait);
    ASSERT_TRUE (other->isLocked());

    // Runs as the store starts waiting, releasing the other holder so the store's next try takes
    // the lock.
    InterProcessFileLock::onWaitBegins = []
    { other.reset(); };
    // If the hook never ran, the other lock would stay held for the whole 10 s and the save would
    // fail.
    EXPECT_TRUE (PluginSettingsStore (std::chrono::seconds (10)).saveFavouritesText ("FACTORY/HALL\n"));
    InterProcessFileLock::onWaitBegins = nullptr;
    // The hook ran and released the other holder.
    EXPECT_EQ (other, nullptr);
}

TEST_F (PluginSettingsStoreTest, TwoHoldersInOneProcessExcludeEachOther)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    {
        // A second holder in this same process, separate from the store's own lock.
        const InterProcessFileLock other (store.getLockFile(), shortWait);
        ASSERT_TRUE (other.isLocked());
        EXPECT_FALSE (store.loadStoredFavourites().has_value());
        EXPECT_FALSE (store.saveFavouritesText ("FACTORY/ROOM\n"));
    }

    // The refused save changed nothing.
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\n");
}

TEST_F (PluginSettingsStoreTest, ChangesAreSetAsideOnlyWhileTheLockIsHeldAndTakenInByItsNextHolder)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));
    const auto before = store.getFile().loadFileAsString();
    // A wait of 0: this instance never waits for the lock and sets its changes aside instead.
    PresetInstance instance (std::chrono::milliseconds (0));
    instance.find ("PLATE")->setFavourite (true);
    {
        const InterProcessFileLock other (store.getLockFile(), shortWait);
        ASSERT_TRUE (other.isLocked());
        // Reports success even though the change was only set aside.
        EXPECT_TRUE (instance.manager->saveFavourites());
        EXPECT_EQ (store.getFile().loadFileAsString(), before) << "written without the lock";

        // Read without the lock, with what is stored; a save with no changes of its own sets nothing aside.
        EXPECT_EQ (store.saveFavouritesText ("FACTORY/ROOM\n").getErrorMessage(), "The settings are locked by another instance");
        // readFavourites gives the stored text and the changes set aside, each with the lines
        // marked and unmarked.
        const auto stored = store.readFavourites();
        EXPECT_EQ (stored.text, std::optional<juce::String> ("FACTORY/HALL\n"));
        ASSERT_EQ (stored.setAside.size(), 1u);
        EXPECT_EQ (stored.setAside[0].marked, juce::StringArray ("FACTORY/PLATE"));
        EXPECT_TRUE (stored.setAside[0].unmarked.isEmpty());
    }

    instance.processor.loadFavourites(); // the next holder of the lock
    // The set-aside mark is added after the line already stored.
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\nFACTORY/PLATE\n");
    // Taking the change in leaves nothing set aside.
    EXPECT_TRUE (store.readFavourites().setAside.empty());
}

TEST_F (PluginSettingsStoreTest, FavouritesNotStoredForAnUnreadableFileAreKeptAndStoredWhenItReadsAgain)
{
    {
        juce::PropertiesFile earlier (store.getFile(), optionsOfEarlierVersions());
        earlier.setValue ("favourites", "FACTORY/HALL\n");
        earlier.setValue ("window", "kept");
        ASSERT_TRUE (earlier.save());
    }
    juce::MemoryBlock readable;
    // The readable bytes, kept to restore the file later.
    ASSERT_TRUE (store.getFile().loadFileAsData (readable));

    PresetInstance instance;
    auto& manager = *instance.manager;
    ASSERT_TRUE (instance.find ("HALL")->favourite);

    // Too large to read now: the mark stays, also through a reload of what is stored.
    {
        juce::FileOutputStream out (store.getFile());
        ASSERT_TRUE (out.openedOk());
        out.setPosition (PluginSettingsStore::maximumFileSize);
        out.writeText ("<PROPERTIES/>", false, false, nullptr);
    }
    instance.find ("PLATE")->setFavourite (true);
    // The save fails and the manager records why.
    EXPECT_FALSE (manager.saveFavourites());
    EXPECT_EQ (manager.getLastFavouritesFailure(), "The settings file is too large to be read");
    manager.needsResort = true;
    // A reload of what is stored keeps both the mark that failed to save and the one read at
    // start-up.
    manager.performPendingUpdates();
    EXPECT_TRUE (instance.find ("PLATE")->favourite);
    EXPECT_TRUE (instance.find ("HALL")->favourite);

    // Readable again: the next change stores it with the rest.
    ASSERT_TRUE (store.getFile().replaceWithData (readable.getData(), readable.getSize()));
    instance.find ("ROOM")->setFavourite (true);
    EXPECT_TRUE (manager.saveFavourites());
    EXPECT_EQ (manager.getLastFavouritesFailure(), "");
    // All three marks are stored together, in list order.
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/HALL\nFACTORY/PLATE\nFACTORY/ROOM\n");
    // The value the store does not know is still kept.
    EXPECT_EQ (juce::PropertiesFile (store.getFile(), optionsOfEarlierVersions()).getValue ("window"), "kept");
}

#if ! JUCE_WINDOWS
TEST_F (PluginSettingsStoreTest, FavouritesAWriteFailedToStoreStayMarkedWhenTheStoredOnesAreReadAgain)
{
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\n"));

    // The file reads, but no new file can be written past 512 bytes: neither the settings file
    // nor, while another holds the lock, the file the changes would be set aside in.
    for (const auto lockHeld : { false, true })
    {
        SCOPED_TRACE (lockHeld ? "set aside" : "stored");
        // In the second pass the parent holds the lock during the child's run, so the child, whose
        // wait is 0, tries to set its changes aside instead of storing them.
        const auto other = lockHeld ? std::make_unique<InterProcessFileLock> (store.getLockFile(), shortWait) : nullptr;

        // The child returns 1 if the save did not fail with the expected message, 2 if a mark was
        // lost on reload, and 0 otherwise.
        EXPECT_EQ (exitCodeUnderFileSizeLimit ([]
                                               {
                                                   PresetInstance instance (std::chrono::milliseconds (0));

                                                   // Marks exactly the archive entries and unmarks the
                                                   // rest.
                                                   for (auto* preset : instance.manager->presets)
                                                       preset->setFavourite (preset->kind == PresetKind::archiveEntry);

                                                   if (instance.manager->saveFavourites() || instance.manager->getLastFavouritesFailure() != "Not enough disk space")
                                                       return 1;

                                                   // Rereads what is stored; marks that failed to be
                                                   // stored must stay as they were.
                                                   instance.processor.loadFavourites();
                                                   const auto& presets = instance.manager->presets;
                                                   const auto allMarked = std::all_of (presets.begin(), presets.end(), [] (const Preset* preset)
                                                                                       { return preset->favourite == (preset->kind == PresetKind::archiveEntry); });
                                                   return allMarked ? 0 : 2; }),
                   0);

        // Nothing of the child's marks reached the file or was set aside, and no temporary file is
        // left.
        const auto stored = store.readFavourites();
        EXPECT_EQ (stored.text, std::optional<juce::String> ("FACTORY/HALL\n"));
        EXPECT_TRUE (stored.setAside.empty());
        EXPECT_EQ (store.getFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*.tmp"), 0);
    }
}
#endif
