#include "FolderChangeCheck.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct FolderChangeCheckTest : public ::testing::Test
{
    ~FolderChangeCheckTest() override { root.deleteRecursively(); }

    /** A folder with one file, last changed that long ago. */
    juce::File folderChangedBefore (juce::RelativeTime age, const juce::String& name = "Presets")
    {
        const auto folder = root.getChildFile (name);
        EXPECT_TRUE (folder.createDirectory().wasOk());
        EXPECT_TRUE (folder.getChildFile ("Plate.rbprs").replaceWithText ("<plist/>"));
        EXPECT_TRUE (folder.setLastModificationTime (juce::Time::getCurrentTime() - age));
        return folder;
    }

    const juce::File root = createUniqueTemporaryFolder ("tavrix-folder-change-test");
};
} // namespace

TEST_F (FolderChangeCheckTest, EveryChangeOfAChildIsSeenAndAChangeMadeHereCountsAsRead)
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
        const auto folder = folderChangedBefore (juce::RelativeTime::hours (1), test.what);
        FolderChangeCheck check;
        check.readingNow ({ folder });
        EXPECT_FALSE (check.mayHaveChanged ({ folder })) << test.what;

        test.change (folder);
        EXPECT_TRUE (check.mayHaveChanged ({ folder })) << test.what;

        check.changedHere();
        EXPECT_FALSE (check.mayHaveChanged ({ folder })) << test.what;
    }
}

TEST_F (FolderChangeCheckTest, AReadingSoonAfterAChangeIsNotTrusted)
{
    // Another change within the file system's time resolution could keep the same stamp.
    const auto now = juce::Time::getCurrentTime();
    // A whole second 0.3 to 1.3 seconds ago; a time between whole seconds 1.5 seconds ago.
    const auto wholeSecondAgo = juce::Time ((now.toMilliseconds() - 1300 + 999) / 1000 * 1000);
    auto betweenSecondsAgo = now - juce::RelativeTime::milliseconds (1500);

    if (betweenSecondsAgo.toMilliseconds() % 1000 == 0)
        betweenSecondsAgo = betweenSecondsAgo - juce::RelativeTime::milliseconds (1);

    const struct
    {
        const char* what;
        juce::Time changed;
        bool trusted;
    } cases[] = {
        { "just now", now, false },
        { "on a whole second, under two seconds ago", wholeSecondAgo, false },
        { "between whole seconds, over a tick ago", betweenSecondsAgo, true },
        { "an hour ago", now - juce::RelativeTime::hours (1), true },
    };

    for (const auto& test : cases)
    {
        const auto folder = folderChangedBefore (juce::RelativeTime(), test.what);
        ASSERT_TRUE (folder.setLastModificationTime (test.changed));
        FolderChangeCheck check;
        check.readingNow ({ folder });
        EXPECT_EQ (check.mayHaveChanged ({ folder }), ! test.trusted) << test.what;
    }
}

TEST_F (FolderChangeCheckTest, OtherFoldersAndAFolderMadeSinceCountAsChanged)
{
    const auto first = folderChangedBefore (juce::RelativeTime::hours (1), "First");
    const auto second = folderChangedBefore (juce::RelativeTime::hours (1), "Second");
    const auto missing = root.getChildFile ("Missing");
    FolderChangeCheck check;

    EXPECT_TRUE (check.mayHaveChanged ({ first })); // never read

    check.readingNow ({ first, missing });
    EXPECT_FALSE (check.mayHaveChanged ({ first, missing }));
    EXPECT_TRUE (check.mayHaveChanged ({ second, missing }));
    EXPECT_TRUE (check.mayHaveChanged ({ first }));

    ASSERT_TRUE (missing.createDirectory().wasOk());
    EXPECT_TRUE (check.mayHaveChanged ({ first, missing }));
}
