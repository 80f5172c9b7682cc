#include "FavouritesText.h"
#include "FileSystemHelpers.h"
#include "SetAsideSandbox.h"

#include <algorithm>
#include <map>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
constexpr auto noWait = SetAsideSandbox::noWait;

struct SetAsideFavouritesTest : public ::testing::Test,
                                public SetAsideSandbox
{
};
} // namespace

// Files of the set-aside form are outside input: those that are damaged, hostile or too large are
// left out and moved aside as they are, under names no reader lists, those not of the plug-in's
// names or that are no regular files are left where they are, and the others are taken in.
TEST_F (SetAsideFavouritesTest, DamagedAndHostileFilesAreLeftAloneWhileTheOthersAreTakenIn)
{
    // Each would mark ROOM if it were taken in.
    const auto room = "FACTORY/ROOM&#10;";
    const std::pair<const char*, std::string> refused[] = {
        { "not XML", "FACTORY/ROOM" },
        { "declared entities", "<!DOCTYPE p [<!ENTITY a \"FACTORY/ROOM&#10;\">]>" + changesText ("1", "&a;") },
        { "an external DTD", "<!DOCTYPE PROPERTIES SYSTEM \"/dev/zero\">" + changesText ("1", "&u;") },
        { "not UTF-8", changesText ("1", "FACTORY/\xc0\xaf") },
        { "cut short", changesText ("1", room).substr (0, 60) },
        { "no order", "<PROPERTIES><VALUE name=\"marked\" val=\"FACTORY/ROOM&#10;\"/></PROPERTIES>" },
        { "a negative order", changesText ("-1", room) },
        { "an order too large", changesText ("99999999999999999", room) },
        { "an order that is not whole", changesText ("1e3", room) },
    };

    const std::string taken = changesText ("5", "FACTORY/PLATE&#10;NO SLASH&#10;", "FACTORY/HALL&#10;");
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/HALL\nFACTORY/OTHER PRESET\n"));
    writeTextFile (setAsideFile ('a'), taken);

    char digit = '1';
    for (const auto& [what, bytes] : refused)
        ASSERT_TRUE (setAsideFile (digit++).replaceWithData (bytes.data(), bytes.size())) << what;

    // Names the plug-in never makes, with content it would take in.
    const auto valid = changesText ("1", room);
    const juce::String otherNames[] = {
        "TAVRIX Reverb.settings." + juce::String::repeatedString ("A", 32) + ".setaside",
        "TAVRIX Reverb.settings." + juce::String::repeatedString ("0", 31) + ".setaside",
        "Other.settings." + juce::String::repeatedString ("0", 32) + ".setaside",
        "TAVRIX Reverb.settings." + juce::String::repeatedString ("0", 32) + ".setaside.tmp",
    };

    for (const auto& name : otherNames)
        ASSERT_TRUE (fileNamed (name).replaceWithData (valid.data(), valid.size())) << name;

    // Larger than any set-aside file (white space after its root): not read at all.
    {
        juce::FileOutputStream out (setAsideFile ('b'));
        ASSERT_TRUE (out.openedOk());
        out.writeText (valid, false, false, nullptr);
        juce::MemoryBlock spaces ((size_t) SetAsideFavourites::maximumFileSize);
        spaces.fillWith (' ');
        out.write (spaces.getData(), spaces.getSize());
    }

    // A file of the user's where one would be moved aside: never replaced, that one stays.
    const std::string users = "the user's";
    const auto refusedInPlace = changesText ("", room);
    writeBytes (setAsideFile ('e'), refusedInPlace);
    writeBytes (movedAside (setAsideFile ('e'), "damaged"), users);

    ASSERT_TRUE (setAsideFile ('c').getChildFile ("inside").create());
#if ! JUCE_WINDOWS
    // Opening it for reading would block until a writer came.
    ASSERT_EQ (::mkfifo (setAsideFile ('d').getFullPathName().toRawUTF8(), 0600), 0);
#endif

    const PresetInstance next (noWait);
    EXPECT_TRUE (next.find ("PLATE")->favourite);
    EXPECT_FALSE (next.find ("HALL")->favourite);
    EXPECT_FALSE (next.find ("ROOM")->favourite);
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/OTHER PRESET\nFACTORY/PLATE\n");
    EXPECT_FALSE (setAsideFile ('a').exists());

    digit = '1';
    for (const auto& [what, bytes] : refused)
    {
        EXPECT_FALSE (isAnythingAt (setAsideFile (digit))) << what;
        EXPECT_TRUE (hasBytes (movedAside (setAsideFile (digit++), "damaged"), bytes)) << what;
    }

    for (const auto& name : otherNames)
        EXPECT_TRUE (hasBytes (fileNamed (name), valid)) << name;

    EXPECT_FALSE (isAnythingAt (setAsideFile ('b')));
    EXPECT_GT (movedAside (setAsideFile ('b'), "too-large").getSize(), SetAsideFavourites::maximumFileSize);
    EXPECT_TRUE (hasBytes (setAsideFile ('e'), refusedInPlace));
    EXPECT_TRUE (hasBytes (movedAside (setAsideFile ('e'), "damaged"), users));
    EXPECT_TRUE (setAsideFile ('c').getChildFile ("inside").existsAsFile());
#if ! JUCE_WINDOWS
    EXPECT_TRUE (setAsideFile ('d').exists());
#endif
    const auto found = SetAsideFavourites::readAll (store.getFile());
    EXPECT_TRUE (found.entries.empty());
    ASSERT_EQ (found.refused.size(), (size_t) 1);
    EXPECT_EQ (found.refused[0].file, setAsideFile ('e'));
}

#if ! JUCE_WINDOWS
namespace
{
/** How many times each set-aside file was read, by name, while counted. */
std::map<juce::String, int> readsOf;

struct CountedReads
{
    CountedReads()
    {
        readsOf.clear();
        SetAsideFavourites::onFileRead = [] (const juce::File& file)
        { ++readsOf[file.getFileName()]; };
    }

    ~CountedReads() { SetAsideFavourites::onFileRead = nullptr; }
};
} // namespace

// A set-aside file that is refused costs one read: this process does not read it again, and the
// first holder of the lock moves it aside, so that no later start reads it.
TEST_F (SetAsideFavouritesTest, ARefusedFileCostsOneRead)
{
    const CountedReads counted;
    const std::string noOrder = "<PROPERTIES><VALUE name=\"marked\" val=\"FACTORY/ROOM&#10;\"/></PROPERTIES>";
    writeBytes (setAsideFile ('1'), noOrder);
    writeBytes (setAsideFile ('2'), "not XML");

    // Refused files alone: the start takes the lock for them (read without it first).
    {
        const PresetInstance first (noWait);
    }

    for (const auto digit : { '1', '2' })
    {
        EXPECT_EQ (readsOf[setAsideFile (digit).getFileName()], 1) << digit;
        EXPECT_TRUE (movedAside (setAsideFile (digit), "damaged").existsAsFile()) << digit;
    }

    // While another process holds the lock: stars are set aside, the file listed at each.
    writeBytes (setAsideFile ('3'), noOrder);
    {
        const auto otherProcess = holdTheLock();
        PresetInstance instance (noWait);

        for (const auto marked : { true, false })
        {
            instance.find ("PLATE")->setFavourite (marked);
            ASSERT_TRUE (instance.manager->saveFavourites());
        }
    }

    {
        const PresetInstance next (noWait);
        EXPECT_FALSE (next.find ("PLATE")->favourite);
    }

    EXPECT_EQ (readsOf[setAsideFile ('3').getFileName()], 1);
    EXPECT_TRUE (movedAside (setAsideFile ('3'), "damaged").existsAsFile());
    EXPECT_EQ (setAsideFiles(), 0);

    // A start in another process reads no set-aside file.
    EXPECT_EQ (exitCodeInChildProcess ([]
                                       {
                                           readsOf.clear();
                                           const PresetInstance other (noWait);
                                           return (int) readsOf.size(); }),
               0);
}
#endif

// A change set aside after another instance's was seen is taken in after it, also when that
// instance's clock is ahead of this one's by a day (an order further ahead is not believed: see
// SetAsideFavouritesOrderTest).
TEST_F (SetAsideFavouritesTest, AChangeMadeAfterAnotherWasSeenIsTakenInAfterItWhateverTheClocks)
{
    const auto dayAhead = juce::Time::currentTimeMillis() + 24 * 60 * 60 * 1000;
    writeTextFile (setAsideFile(), changesText (std::to_string (dayAhead), "FACTORY/PLATE&#10;"));
    {
        const auto otherProcess = holdTheLock();
        PresetInstance instance (noWait);
        ASSERT_TRUE (instance.find ("PLATE")->favourite);
        instance.find ("PLATE")->setFavourite (false);
        EXPECT_TRUE (instance.manager->saveFavourites());
        EXPECT_EQ (setAsideFiles(), 2);
    }

    const PresetInstance next (noWait);
    EXPECT_FALSE (next.find ("PLATE")->favourite);
    EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> (juce::String()));
    EXPECT_EQ (setAsideFiles(), 0);
}

// Whatever order the files have on disk, they are taken in by their orders: the last change of a
// line counts.
TEST_F (SetAsideFavouritesTest, TheLastChangeOfALineCountsWhateverTheFileNames)
{
    const auto digits = juce::String ("0123456789abcdef");

    // The newest (its name first) unmarks PLATE; every older one marks it.
    for (int i = 0; i < digits.length(); ++i)
        writeTextFile (setAsideFile ((char) digits[i]), i == 0 ? changesText ("100", "", "FACTORY/PLATE&#10;") : changesText (std::to_string (100 - i), "FACTORY/PLATE&#10;"));

    const auto entries = SetAsideFavourites::readAll (store.getFile()).entries;
    ASSERT_EQ (entries.size(), (size_t) digits.length());
    EXPECT_TRUE (std::is_sorted (entries.begin(), entries.end(), [] (const auto& a, const auto& b)
                                 { return a.order < b.order; }));

    const PresetInstance next (noWait);
    EXPECT_FALSE (next.find ("PLATE")->favourite);
    EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> (juce::String()));
}

// Changes set aside are removed only once the settings hold them.
TEST_F (SetAsideFavouritesTest, ChangesSetAsideStayUntilTheSettingsFileCanBeWritten)
{
    juce::StringArray many;

    for (int i = 0; i < 100; ++i)
        many.add ("USER/PRESET " + juce::String (i));

    ASSERT_TRUE (store.saveFavouritesText (FavouritesText::joinLines (many)));
    const auto before = store.getFile().loadFileAsString();
    {
        const auto otherProcess = holdTheLock();
        PresetInstance instance (noWait);
        instance.find ("PLATE")->setFavourite (true);
        EXPECT_TRUE (instance.manager->saveFavourites());
    }

#if ! JUCE_WINDOWS
    // The settings file reads, but cannot be written whole (a nearly full disk).
    EXPECT_EQ (exitCodeUnderFileSizeLimit ([]
                                           {
                                               const PresetInstance next (noWait);
                                               return next.find ("PLATE")->favourite ? 0 : 1; }),
               0);
    EXPECT_EQ (store.getFile().loadFileAsString(), before);
    EXPECT_EQ (setAsideFiles(), 1);
#endif

    // A file this version cannot read is never replaced: the change stays set aside, and shown.
    writeTextFile (store.getFile(), "<SETTINGS/>");
    {
        const PresetInstance next (noWait);
        EXPECT_TRUE (next.find ("PLATE")->favourite);
        EXPECT_EQ (setAsideFiles(), 1);
        EXPECT_EQ (store.getFile().loadFileAsString(), "<SETTINGS/>");
    }

    ASSERT_TRUE (store.getFile().deleteFile());
    const PresetInstance next (noWait);
    EXPECT_TRUE (next.find ("PLATE")->favourite);
    EXPECT_EQ (store.loadFavouritesText(), "FACTORY/PLATE\n");
    EXPECT_EQ (setAsideFiles(), 0);
}
