/*
 * Reads a whole file into memory only when what stands at the path is a regular file of at most
 * maximumSize bytes. read opens the path once for each platform and makes every later check on
 * that handle or descriptor: a default File counts as missing, then come the file type and the
 * size reported for it. readToEnd then reads through a platform lambda. The Closer releases the
 * handle on every return path. Every answer is built by outcomeOnly, failure or readToEnd, so
 * bytes are non-empty only for Outcome::read.
 */
#include "SmallFileReader.h"

#include <system_error>

#if JUCE_WINDOWS
#include "WindowsHeaders.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace SmallFileReader
{
namespace
{
    Result outcomeOnly (Outcome outcome) { return { outcome, {}, {} }; }

    // Turns a system error code into the system's own message, with no bytes.
    Result failure (int error) { return { Outcome::failed, {}, juce::String (std::system_category().message (error)) }; }

    /** Reads to the end through readSome (bytes read, 0 at the end, negative
        with the error on a failure), expecting about expectedSize bytes but
        taking up to one byte more than maximumSize, which tells a file that
        grew past it since its size was looked at. */
    template <typename ReadSome>
    Result readToEnd (juce::int64 expectedSize, juce::int64 maximumSize, ReadSome&& readSome)
    {
        Result result { Outcome::read, {}, {} };
        auto& bytes = result.bytes;
        // One byte past the maximum, so a read that reaches it shows the file holds more than
        // maximumSize. With maximumSize 100 the limit is 101.
        const auto limit = (size_t) maximumSize + 1;
        // One byte beyond the expected size lets a file of exactly that size reach its end without
        // growing the buffer. With 10 expected bytes the buffer is 11: the read returns 10, and
        // the next returns 0.
        bytes.setSize (juce::jmin ((size_t) expectedSize + 1, limit));
        size_t length = 0;

        for (;;)
        {
            if (length == bytes.getSize())
            {
                // The buffer is full at limit, so maximumSize + 1 bytes were read and the file
                // grew too large.
                if (bytes.getSize() >= limit)
                    return outcomeOnly (Outcome::tooLarge);

                // Growth doubles but stops at limit. With an 11-byte buffer and a limit of 101 it
                // goes 22, 44, 88, 101.
                bytes.setSize (juce::jmin (bytes.getSize() * 2, limit));
            }

            int error = 0;
            const auto count = readSome (static_cast<char*> (bytes.getData()) + length, bytes.getSize() - length, error);

            if (count < 0)
                return failure (error);

            if (count == 0)
                break;

            length += (size_t) count;
        }

        // Trims the unused space. bytes refers into result, so result carries the data.
        bytes.setSize (length);
        return result;
    }
} // namespace

#if JUCE_WINDOWS
Result read (const juce::File& file, juce::int64 maximumSize)
{
    // A default File has no path, so it is answered without asking the system.
    if (file == juce::File())
        return outcomeOnly (Outcome::missing);

    const auto path = file.getFullPathName();
    // The share flags let others write to, rename or delete the file while it is open here.
    // OPEN_EXISTING never creates a file.
    const auto handle = CreateFileW (path.toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
    {
        const auto error = GetLastError();

        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return outcomeOnly (Outcome::missing);

        // A folder cannot be opened without backup semantics: it is refused, not unreadable.
        if (const auto attributes = GetFileAttributesW (path.toWideCharPointer());
            error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return outcomeOnly (Outcome::notRegularFile);

        return failure ((int) error);
    }

    struct Closer
    {
        HANDLE handle;
        ~Closer() { CloseHandle (handle); }
    } closer { handle };

    // A pipe or a character device (CON, a serial port) is never read.
    BY_HANDLE_FILE_INFORMATION information {};

    if (GetFileType (handle) != FILE_TYPE_DISK)
        return outcomeOnly (Outcome::notRegularFile);

    if (! GetFileInformationByHandle (handle, &information))
        return failure ((int) GetLastError());

    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return outcomeOnly (Outcome::notRegularFile);

    // Joins the high and low 32-bit halves of the size.
    const auto size = (juce::int64) (((juce::uint64) information.nFileSizeHigh << 32) | information.nFileSizeLow);

    // Checked before any buffer is allocated.
    if (size > maximumSize)
        return outcomeOnly (Outcome::tooLarge);

    return readToEnd (size, maximumSize, [handle] (char* buffer, size_t wanted, int& error) -> long long
                      {
                          DWORD count = 0;

                          // Each call asks for at most 1 MiB, so the DWORD cast never truncates. A
                          // successful read of 0 bytes means end of file.
                          if (ReadFile (handle, buffer, (DWORD) juce::jmin<size_t> (wanted, 1 << 20), &count, nullptr))
                              return (long long) count;

                          error = (int) GetLastError();
                          return -1; });
}
#else
Result read (const juce::File& file, juce::int64 maximumSize)
{
    if (file == juce::File())
        return outcomeOnly (Outcome::missing);

    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (descriptor < 0)
        return errno == ENOENT || errno == ENOTDIR ? outcomeOnly (Outcome::missing) : failure (errno);

    struct Closer
    {
        int descriptor;
        ~Closer() { ::close (descriptor); }
    } closer { descriptor };

    struct stat information
    {
    };

    if (::fstat (descriptor, &information) != 0)
        return failure (errno);

    // open follows links, so a link to a regular file passes and the link itself is never judged.
    if (! S_ISREG (information.st_mode))
        return outcomeOnly (Outcome::notRegularFile);

    if (information.st_size > maximumSize)
        return outcomeOnly (Outcome::tooLarge);

    return readToEnd ((juce::int64) information.st_size, maximumSize, [descriptor] (char* buffer, size_t wanted, int& error) -> long long
                      {
                          for (;;)
                          {
                              const auto count = ::read (descriptor, buffer, wanted);

                              if (count >= 0)
                                  return (long long) count;

                              // A read interrupted by a signal is retried. Any other error ends
                              // the read with its errno.
                              if (errno != EINTR)
                              {
                                  error = errno;
                                  return -1;
                              }
                          } });
}
#endif
} // namespace SmallFileReader
