/*
 * Checks PresetFileWriter::replaceWithVerifiedBytes directly and through
 * PresetManager::savePreset, each test in a fresh PresetSandbox. A second write replaces the
 * first. A failed write reports the system's own error text and leaves no file behind. Names up to
 * the file system's one-name limit save.
 */
#include "PresetFileWriter.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace
{
// Copies exactly strlen bytes, without the terminating null, so the file's text equals the
// literal.
juce::MemoryBlock bytesOf (const char* text) { return juce::MemoryBlock (text, std::strlen (text)); }

struct PresetFileWriterTest : public ::testing::Test
{
    PresetSandbox sandbox;
};
} // namespace

TEST_F (PresetFileWriterTest, ReplacesWholeOrSaysWhyNot)
{
    const auto folder = sandbox.getDocuments();
    ASSERT_TRUE (folder.createDirectory());
    const auto target = folder.getChildFile ("Plate.rbprs");

    ASSERT_TRUE (PresetFileWriter::replaceWithVerifiedBytes (target, bytesOf ("first")).wasOk());
    ASSERT_TRUE (PresetFileWriter::replaceWithVerifiedBytes (target, bytesOf ("second")).wasOk());
    EXPECT_EQ (target.loadFileAsString(), "second");

    // The system's own reason, not a guess at the disk space.
    const auto noFolder = PresetFileWriter::replaceWithVerifiedBytes (folder.getChildFile ("Missing/Plate.rbprs"), bytesOf ("x"));
    EXPECT_TRUE (noFolder.failed());
#if ! JUCE_WINDOWS
    EXPECT_EQ (noFolder.getErrorMessage(), juce::String (std::generic_category().message (ENOENT)));
#endif

    // A non-empty directory already holds the target name; the write must fail on it and leave the
    // directory in place.
    const auto occupied = folder.getChildFile ("Folder.rbprs");
    ASSERT_TRUE (occupied.getChildFile ("inside").create());
    const auto intoFolder = PresetFileWriter::replaceWithVerifiedBytes (occupied, bytesOf ("x"));
    EXPECT_TRUE (intoFolder.failed());
    EXPECT_NE (intoFolder.getErrorMessage(), "Not enough disk space");
    EXPECT_TRUE (occupied.isDirectory());

    // Only Plate.rbprs counts, because findFiles skips the Folder.rbprs directory; any other file
    // would be a leftover.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left";
}

TEST_F (PresetFileWriterTest, NamesUpToTheFileSystemsLimitSave)
{
    PresetInstance instance;
    auto& manager = *instance.manager;

    // With ".rbprs" the longest of these is 255 bytes, the usual limit for one name.
    for (int length = 240; length <= 249; ++length)
    {
        const auto name = juce::String::repeatedString ("n", length);
        ASSERT_TRUE (manager.savePreset (name, {})) << length << ": " << manager.getLastSaveFailure();
        EXPECT_EQ (manager.getLastSavedFile().getFileName(), name + ".rbprs");
        // Listed names are upper-cased, so the lookup uses the upper-case form of the saved name.
        EXPECT_NE (instance.find (name.toUpperCase()), nullptr) << length;
    }

    // One byte more cannot be a file name: the save fails and says why.
    EXPECT_FALSE (manager.savePreset (juce::String::repeatedString ("n", 250), {}));
#if ! JUCE_WINDOWS
    EXPECT_EQ (manager.getLastSaveFailure(), juce::String (std::generic_category().message (ENAMETOOLONG)));
#endif
    // The 10 files are the loop's ten saves, of lengths 240 to 249; the failed 250-byte save must
    // add none.
    EXPECT_EQ (sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFiles, "*"), 10) << "no temporary file is left";
}
