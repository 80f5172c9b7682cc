/*
 * Tests for AtomicFileWriter::replaceWithVerifiedBytes. A write either replaces the target
 * completely or returns a failed result carrying the system's reason, and it leaves no temporary
 * file behind. On non-Windows systems, a replaced file also keeps its permission bits.
 */
#include "AtomicFileWriter.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
// strlen leaves out the terminating null, so the block holds only the text itself.
juce::MemoryBlock bytesOf (const char* text) { return juce::MemoryBlock (text, std::strlen (text)); }

struct AtomicFileWriterTest : public ::testing::Test
{
    ~AtomicFileWriterTest() override { folder.deleteRecursively(); }

    const juce::File folder = createUniqueTemporaryFolder ("tavrix-files-test");
};
} // namespace

TEST_F (AtomicFileWriterTest, ReplacesWholeOrSaysWhyNot)
{
    const auto target = folder.getChildFile ("Plate.rbprs");

    ASSERT_TRUE (AtomicFileWriter::replaceWithVerifiedBytes (target, bytesOf ("first")).wasOk());
    ASSERT_TRUE (AtomicFileWriter::replaceWithVerifiedBytes (target, bytesOf ("second")).wasOk());
    // The second write replaced the first completely.
    EXPECT_EQ (target.loadFileAsString(), "second");

    // The system's own reason, not a guess at the disk space.
    const auto noFolder = AtomicFileWriter::replaceWithVerifiedBytes (folder.getChildFile ("Missing/Plate.rbprs"), bytesOf ("x"));
    EXPECT_TRUE (noFolder.failed());
#if ! JUCE_WINDOWS
    // Writing into a folder that does not exist reports the standard text for ENOENT.
    EXPECT_EQ (noFolder.getErrorMessage(), juce::String (std::generic_category().message (ENOENT)));
#endif

    const auto occupied = folder.getChildFile ("Folder.rbprs");
    ASSERT_TRUE (occupied.getChildFile ("inside").create());
    const auto intoFolder = AtomicFileWriter::replaceWithVerifiedBytes (occupied, bytesOf ("x"));
    EXPECT_TRUE (intoFolder.failed());
    EXPECT_NE (intoFolder.getErrorMessage(), "Not enough disk space");
    // A folder sitting at the target path makes the write fail, and the folder is left in place.
    EXPECT_TRUE (occupied.isDirectory());

    // findFiles counts only files, so the single expected entry is Plate.rbprs; a leftover
    // temporary file would raise the count.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left";
}

#if ! JUCE_WINDOWS
TEST_F (AtomicFileWriterTest, AReplacedFileKeepsItsPermissionBits)
{
    const auto target = folder.getChildFile ("Plate.rbprs");

    // 0444 is read-only, yet the replacement is still expected to succeed and keep that mode.
    for (const auto mode : { 0600, 0640, 0664, 0755, 0444 })
    {
        ASSERT_TRUE (AtomicFileWriter::replaceWithVerifiedBytes (target, bytesOf ("old")).wasOk());
        ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), (mode_t) mode), 0);

        ASSERT_TRUE (AtomicFileWriter::replaceWithVerifiedBytes (target, bytesOf ("new")).wasOk());
        struct stat info {};
        ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
        // Masking with 0777 keeps only the permission bits, and a failure prints the mode in
        // octal.
        EXPECT_EQ (info.st_mode & 0777, (mode_t) mode) << std::oct << mode;
        EXPECT_EQ (target.loadFileAsString(), "new");
    }
}
#endif
