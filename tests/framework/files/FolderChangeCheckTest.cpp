/*
 * Tests for FolderChangeCheck. readingNow records the state of a set of folders, and
 * mayHaveChanged later reports whether they could differ from that reading. A change to any child
 * counts, as does a folder stamp too recent to trust, a different or missing set of folders, a
 * folder made since, and a call to changedHere. Each test works under its own temporary root,
 * which is deleted afterwards.
 */
#include "FolderChangeCheck.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace
{
/** To the millisecond (JUCE sets whole seconds on Linux). */
bool setModificationTime (const juce::File& folder, juce::Time time)
{
#if JUCE_WINDOWS
    // On Windows, JUCE's own setter is used.
    return folder.setLastModificationTime (time);
#else
    const auto ms = time.toMilliseconds();
    // The access time is left untouched (UTIME_OMIT) and only the modification time is set, split
    // into seconds and nanoseconds: for example, 1234 ms becomes {1, 234000000}.
    const timespec times[2] = { { 0, UTIME_OMIT }, { (time_t) (ms / 1000), (long) (ms % 1000) * 1000000 } };
    return ::utimensat (AT_FDCWD, folder.getFullPathName().toRawUTF8(), times, 0) == 0;
#endif
}

struct FolderChangeCheckTest : public ::testing::Test
{
    ~FolderChangeCheckTest() override { root.deleteRecursively(); }

    /** A folder with one file, last changed that long ago. */
    juce::File folderChangedBefore (juce::RelativeTime age, const juce::String& name = "Presets")
    {
        const auto folder = root.getChildFile (name);
        EXPECT_TRUE (folder.createDirectory().wasOk());
        EXPECT_TRUE (folder.getChildFile ("Plate.rbprs").replaceWithText ("<plist/>"));
        // The stamp is set after the child file is written, because writing the file would
        // otherwise move it.
        EXPECT_TRUE (folder.setLastModificationTime (juce::Time::getCurrentTime() - age));
        return folder;
    }

    const juce::File root = createUniqueTemporaryFolder ("tavrix-folder-change-test");
};
} // namespace

TEST_F (FolderChangeCheckTest, EveryChangeOfAChildIsSeen)
{
    const struct
    {
        const char* what;
        std::function<void (const juce::File&)> change;
    } cases[] = {
        { "file made", [] (const juce::File& folder)
          { folder.getChildFile ("Hall.rbprs").replaceWithText ("<plist/>"); } },
        { "file deleted", [] (const juce::File& folder)
          { folder.getChildFile ("Plate.rbprs").deleteFile(); } },
        { "file renamed", [] (const juce::File& folder)
          { folder.getChildFile ("Plate.rbprs").moveFileTo (folder.getChildFile ("PLATE.rbprs")); } },
        { "folder made", [] (const juce::File& folder)
          { folder.getChildFile ("Sub").createDirectory(); } },
    };

    for (const auto& test : cases)
    {
        // Each case gets its own folder, named after the case, and that folder was last changed an
        // hour ago, so its first reading is trusted.
        const auto folder = folderChangedBefore (juce::RelativeTime::hours (1), test.what);
        FolderChangeCheck check;
        check.readingNow ({ folder });
        EXPECT_FALSE (check.mayHaveChanged ({ folder })) << test.what;

        test.change (folder);
        EXPECT_TRUE (check.mayHaveChanged ({ folder })) << test.what;
    }
}

TEST_F (FolderChangeCheckTest, AReadingSoonAfterAChangeIsNotTrusted)
{
    // Another change within the file system's time resolution could keep the same stamp.
    const auto justNow = [] (juce::Time now)
    { return now; };
    // Going back at least 150 ms and then truncating to whole seconds gives a stamp on an exact
    // second: for example, 12,345,678 ms becomes 12,345,528 and then 12,345,000.
    const auto onAWholeSecondOverATickAgo = [] (juce::Time now)
    { return juce::Time ((now.toMilliseconds() - 150) / 1000 * 1000); };
    const auto betweenWholeSecondsOverATickAgo = [] (juce::Time now)
    {
        const auto time = now - juce::RelativeTime::milliseconds (500);
        // If 500 ms ago falls exactly on a whole second, one more millisecond is taken off so that
        // the stamp is never on a whole second.
        return time.toMilliseconds() % 1000 != 0 ? time : time - juce::RelativeTime::milliseconds (1);
    };
    const auto anHourAgo = [] (juce::Time now)
    { return now - juce::RelativeTime::hours (1); };

    const struct
    {
        const char* what;
        std::function<juce::Time (juce::Time)> changed;
        bool trusted;
    } cases[] = {
        { "just now", justNow, false },
        { "on a whole second, over a tick ago", onAWholeSecondOverATickAgo, false },
        { "between whole seconds, over a tick ago", betweenWholeSecondsOverATickAgo, true },
        { "an hour ago", anHourAgo, true },
    };

    for (const auto& test : cases)
    {
        // A zero age here; the case then sets the stamp itself before each reading.
        const auto folder = folderChangedBefore (juce::RelativeTime(), test.what);
        bool checked = false;

        // Read within a tick of setting the time (a busy machine may hold the test longer: then again).
        for (int attempt = 0; attempt < 50 && ! checked; ++attempt)
        {
            const auto now = juce::Time::getCurrentTime();
            ASSERT_TRUE (setModificationTime (folder, test.changed (now)));
            FolderChangeCheck check;
            check.readingNow ({ folder });
            // An attempt counts only if the reading finished within 50 ms of the chosen time, so
            // the stamp is still recent when the check reads it.
            checked = juce::Time::getCurrentTime() - now < juce::RelativeTime::milliseconds (50);

            if (checked)
            {
                // A reading that is not trusted makes mayHaveChanged report true even though
                // nothing changed afterwards.
                EXPECT_EQ (check.mayHaveChanged ({ folder }), ! test.trusted) << test.what;
            }
        }

        EXPECT_TRUE (checked) << test.what << ": never read within a tick";
    }
}

TEST_F (FolderChangeCheckTest, OtherFoldersAndAFolderMadeSinceCountAsChanged)
{
    const auto first = folderChangedBefore (juce::RelativeTime::hours (1), "First");
    const auto second = folderChangedBefore (juce::RelativeTime::hours (1), "Second");
    const auto missing = root.getChildFile ("Missing");
    FolderChangeCheck check;

    // Before any reading, every set of folders counts as changed.
    EXPECT_TRUE (check.mayHaveChanged ({ first })); // never read

    check.readingNow ({ first, missing });
    // A folder missing at the time of reading is part of the reading, and it is still missing now.
    EXPECT_FALSE (check.mayHaveChanged ({ first, missing }));
    EXPECT_TRUE (check.mayHaveChanged ({ second, missing }));
    // A subset of the folders read counts as a different set.
    EXPECT_TRUE (check.mayHaveChanged ({ first }));

    ASSERT_TRUE (missing.createDirectory().wasOk());
    // The folder that was missing when read now exists.
    EXPECT_TRUE (check.mayHaveChanged ({ first, missing }));

    // A change made here leaves them changed until they are read again, whatever their stamps
    // (they may cover another process's change made at the same moment).
    check.readingNow ({ first, second });
    ASSERT_FALSE (check.mayHaveChanged ({ first, second }));
    check.changedHere();
    EXPECT_TRUE (check.mayHaveChanged ({ first, second }));
    check.readingNow ({ first, second });
    EXPECT_FALSE (check.mayHaveChanged ({ first, second }));
}
