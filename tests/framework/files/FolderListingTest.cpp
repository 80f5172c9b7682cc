#include "FolderListing.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace
{
/** Names JUCE's own listing would choke on: not UTF-8, or an overlong form of "/". */
constexpr const char* namesNotUtf8[] = { "Bad\xff.rbprs", "\xc0\xaf.rbprs" };

struct FolderListingTest : public ::testing::Test
{
    ~FolderListingTest() override
    {
        for (const auto* name : namesNotUtf8)
            ::unlink (rawPath (name).c_str());

        folder.deleteRecursively();
    }

    std::string rawPath (const std::string& rawName) const { return folder.getFullPathName().toStdString() + "/" + rawName; }

    /** A file whose name is any bytes, which juce::File cannot name. */
    void makeRawFile (const std::string& rawName) const
    {
        const auto descriptor = ::open (rawPath (rawName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE (descriptor, 0) << rawName;
        ::close (descriptor);
    }

    /** The names below the folder of the paths, sorted, one a line. */
    juce::String namesOf (const juce::StringArray& paths) const
    {
        juce::StringArray names;

        for (const auto& path : paths)
            names.add (path.fromFirstOccurrenceOf (juce::File::addTrailingSeparator (folder.getFullPathName()), false, false));

        names.sort (false);
        return names.joinIntoString ("\n");
    }

    const juce::File folder = createUniqueTemporaryFolder ("tavrix-folder-listing-test");
};
} // namespace

// Comparing a folder's names with a listing made earlier only works when
// both pass the same names: the plain ASCII ones told in one pass, every
// other one by the full checks, links followed.
TEST_F (FolderListingTest, ThePathsVisitedAreThoseOfTheFilesListed)
{
    const char* const names[] = { "Good.rbprs", "~Tilde.rbprs", "Del\x7f.rbprs", "Tab\tInside.rbprs", "Gr\xc3\xbc\xc3\x9f.rbprs", "UPPER.RBPRS", "Other.txt", "rbprs", "Ctl\x01.rbprs", "\xef\xbf\xbe.rbprs", namesNotUtf8[0], namesNotUtf8[1] };

    for (const auto* name : names)
        makeRawFile (name);

    ASSERT_TRUE (folder.getChildFile ("Folder.rbprs").createDirectory().wasOk());
    ASSERT_TRUE (folder.getChildFile ("Good.rbprs").createSymbolicLink (folder.getChildFile ("Link.rbprs"), false));
    ASSERT_TRUE (folder.getChildFile ("Folder.rbprs").createSymbolicLink (folder.getChildFile ("LinkedFolder.rbprs"), false));
    ASSERT_TRUE (folder.getChildFile ("Nothing").createSymbolicLink (folder.getChildFile ("Dangling.rbprs"), false));

    juce::StringArray listed, stamped, visited;

    for (const auto& file : FolderListing::findFiles (folder, "rbprs"))
        listed.add (file.getFullPathName());

    for (const auto& file : FolderListing::findStampedFiles (folder, "rbprs"))
        stamped.add (file.file.getFullPathName());

    FolderListing::forEachFilePath (folder, "rbprs", [&visited] (std::string_view path)
                                    { visited.add (juce::String::fromUTF8 (path.data(), (int) path.size())); });

    // Sorted as juce::StringArray sorts: by code point.
    const auto expected = juce::String::fromUTF8 ("Dangling.rbprs\nDel\x7f.rbprs\nGood.rbprs\nGr\xc3\xbc\xc3\x9f.rbprs\nLink.rbprs\nTab\tInside.rbprs\n~Tilde.rbprs");
    EXPECT_EQ (namesOf (listed), expected);
    EXPECT_EQ (namesOf (stamped), expected);
    EXPECT_EQ (namesOf (visited), expected);
}
#endif
