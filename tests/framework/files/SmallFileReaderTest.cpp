/*
 * On systems other than Windows, checks that SmallFileReader::read returns bytes only for a
 * regular file no larger than a 64-byte cap. Every other kind of path gets an outcome instead:
 * sparse files, symbolic links, missing paths, folders, FIFOs and device files. A FifoRescuer set
 * up around each read reports whether that read waited on the test's FIFO. The fixture owns a
 * unique temporary folder, deleted with everything in it when the fixture is destroyed.
 */
#include "SmallFileReader.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include "FifoRescuer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Outcome = SmallFileReader::Outcome;
// The cases write 10, 0, 64 and 65 bytes around this cap.
constexpr juce::int64 cap = 64;

struct SmallFileReaderTest : public ::testing::Test
{
    ~SmallFileReaderTest() override { folder.deleteRecursively(); }

    void write (const juce::File& file, size_t size) const
    {
        // JUCE's replaceWithData deletes the file for no bytes.
        const std::string bytes (size, 'x');
        // An assertion failure inside this helper returns only from write itself, not from the
        // test that called it.
        ASSERT_TRUE (size > 0 ? file.replaceWithData (bytes.data(), bytes.size()) : file.create().wasOk());
    }

    const juce::File folder = createUniqueTemporaryFolder ("tavrix-small-file-test");
    const juce::File fifo = folder.getChildFile ("fifo");
};
} // namespace

TEST_F (SmallFileReaderTest, ReadsOnlyARegularFileWithinItsCapAndNeverWaitsOnWhatItOpens)
{
    // Mode 0600 gives read and write to the owner only; later cases reach this one FIFO through
    // hard links and symbolic links.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto other = folder.getChildFile ("other");
    int writer = -1;

    // The make function builds whatever lies at the path, and size is the byte count expected
    // back, 0 whenever nothing is read.
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> make;
        Outcome expected;
        size_t size;
    };

    const std::vector<Case> cases {
        { "a regular file", [&] (const juce::File& f)
          { write (f, 10); },
          Outcome::read,
          10 },
        { "an empty file", [&] (const juce::File& f)
          { write (f, 0); },
          Outcome::read,
          0 },
        { "a file of exactly the cap", [&] (const juce::File& f)
          { write (f, (size_t) cap); },
          Outcome::read,
          (size_t) cap },
        { "a file a byte over the cap", [&] (const juce::File& f)
          { write (f, (size_t) cap + 1); },
          Outcome::tooLarge,
          0 },
        { "a sparse file of 256 MB", [&] (const juce::File& f)
          {
              write (f, 1);
              // Extending the file to 256 MB with truncate writes no data, so the reported size is
              // far over the cap while the file takes up little disk.
              ASSERT_EQ (::truncate (f.getFullPathName().toRawUTF8(), 256 * 1024 * 1024), 0);
          },
          Outcome::tooLarge,
          0 },
        { "a link to a regular file", [&] (const juce::File& f)
          {
              write (other, 5);
              other.createSymbolicLink (f, true);
          },
          Outcome::read,
          5 },
        { "nothing", [] (const juce::File&) {}, Outcome::missing, 0 },
        { "a link to nothing", [&] (const juce::File& f)
          { other.createSymbolicLink (f, true); },
          Outcome::missing,
          0 },
        { "a folder", [] (const juce::File& f)
          { f.createDirectory(); },
          Outcome::notRegularFile,
          0 },
        { "a FIFO without a writer", [&] (const juce::File& f)
          { ::link (fifo.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8()); },
          Outcome::notRegularFile,
          0 },
        { "a link to the FIFO", [&] (const juce::File& f)
          { fifo.createSymbolicLink (f, true); },
          Outcome::notRegularFile,
          0 },
        { "a FIFO that a writer holds open without writing", [&] (const juce::File& f)
          {
              ::link (fifo.getFullPathName().toRawUTF8(), f.getFullPathName().toRawUTF8());
              // Opening with O_RDWR and O_NONBLOCK returns at once and holds a writer end open, so
              // a reader would not see end of file and would wait for data.
              writer = ::open (fifo.getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK);
              ASSERT_GE (writer, 0);
          },
          Outcome::notRegularFile,
          0 },
        { "a link to /dev/zero", [] (const juce::File& f)
          { juce::File ("/dev/zero").createSymbolicLink (f, true); },
          Outcome::notRegularFile,
          0 },
        { "a link to /dev/null", [] (const juce::File& f)
          { juce::File ("/dev/null").createSymbolicLink (f, true); },
          Outcome::notRegularFile,
          0 },
    };

    // One path is reused for every case, so each case begins by clearing what the case before it
    // left.
    const auto path = folder.getChildFile ("file");

    for (const auto& c : cases)
    {
        ::unlink (path.getFullPathName().toRawUTF8());
        // Before this, unlink removes a link or FIFO at the path without following it; this call
        // then removes a folder, and deleting other leaves the "link to nothing" case dangling.
        path.deleteRecursively();
        other.deleteFile();
        c.make (path);

        // The rescuer is made just before the read, so finish reports on that read alone.
        FifoRescuer rescuer ({ fifo });
        const auto result = SmallFileReader::read (path, cap);
        EXPECT_TRUE (rescuer.finish()) << c.what << ": waited on the FIFO";

        EXPECT_EQ (result.outcome, c.expected) << c.what;
        EXPECT_EQ (result.bytes.getSize(), c.size) << c.what;
        // An error message is expected exactly when the outcome is failed; no case here expects
        // failed, so every message must be empty.
        EXPECT_EQ (result.errorMessage.isEmpty(), c.expected != Outcome::failed) << c.what;
    }

    if (writer >= 0)
        ::close (writer);

    // An empty juce::File and a path under a missing folder are both expected to be reported as
    // missing.
    EXPECT_EQ (SmallFileReader::read (juce::File(), cap).outcome, Outcome::missing);
    EXPECT_EQ (SmallFileReader::read (folder.getChildFile ("missing/file"), cap).outcome, Outcome::missing);
}

TEST_F (SmallFileReaderTest, TheBytesAreReadWholeAndUnchanged)
{
    const auto file = folder.getChildFile ("text");
    // Giving the length explicitly keeps the embedded zero byte; the CRLF, the zero and the high
    // final byte show whether any text conversion happens.
    const std::string bytes ("line\r\n\0with a zero\xff", 20);
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));

    const auto result = SmallFileReader::read (file, cap);
    ASSERT_TRUE (result.wasRead());
    EXPECT_EQ (std::string (static_cast<const char*> (result.bytes.getData()), result.bytes.getSize()), bytes);
}
#endif
