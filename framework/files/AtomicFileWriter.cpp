#include "AtomicFileWriter.h"

#include <array>
#include <atomic>
#include <cstring>
#include <system_error>
#include <utility>

#if JUCE_WINDOWS
#include "WindowsHeaders.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace
{
juce::Result failure (const juce::String& reason)
{
    return juce::Result::fail (reason);
}

const char* const outOfSpace = "Not enough disk space";

/** A name for the temporary beside the target, unique to this process and
    attempt. It starts with a dot and ends in ".tmp", so no listing of presets
    shows it (not even one left by a crash), and it keeps only the start of
    the target's name, so it stays within the file system's name limit
    however long the target's name is. */
juce::File temporaryNameFor (const juce::File& target, juce::uint32 processId)
{
    static std::atomic<juce::uint32> attempts { 0 };
    const auto stem = target.getFileNameWithoutExtension().substring (0, 32);
    const auto unique = juce::String::toHexString ((juce::int64) processId) + "-" + juce::String::toHexString ((juce::int64) attempts++)
                        + juce::String::toHexString (juce::Random().nextInt());
    return target.getSiblingFile ("." + stem + "-" + unique + ".tmp");
}

#if JUCE_WINDOWS
//==============================================================================
juce::Result failureFor (DWORD error)
{
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return failure (outOfSpace);

    std::array<wchar_t, 256> message {};
    FormatMessageW (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, message.data(), (DWORD) message.size() - 1, nullptr);
    const auto text = juce::String (message.data()).trim();
    return failure (text.isNotEmpty() ? text : "System error " + juce::String ((juce::int64) error));
}

juce::Result lastFailure() { return failureFor (GetLastError()); }

/** A temporary file that this process alone created (CREATE_NEW fails when the name exists). */
class ClaimedTemporary
{
public:
    juce::Result claim (const juce::File& target)
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            file = temporaryNameFor (target, (juce::uint32) GetCurrentProcessId());
            handle = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

            if (handle != INVALID_HANDLE_VALUE)
                return juce::Result::ok();

            if (const auto error = GetLastError(); error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            {
                file = juce::File();
                return failureFor (error);
            }
        }

        file = juce::File();
        return failure ("No free temporary file name");
    }

    juce::Result write (const juce::MemoryBlock& bytes)
    {
        const auto* data = static_cast<const char*> (bytes.getData());
        size_t done = 0;

        while (done < bytes.getSize())
        {
            const auto chunk = (DWORD) juce::jmin<size_t> (bytes.getSize() - done, 1 << 20);
            DWORD written = 0;

            if (! WriteFile (handle, data + done, chunk, &written, nullptr))
                return lastFailure();

            if (written == 0)
                return failure (outOfSpace);

            done += written;
        }

        return FlushFileBuffers (handle) ? juce::Result::ok() : lastFailure();
    }

    bool holdsExactly (const juce::MemoryBlock& bytes)
    {
        LARGE_INTEGER size {}, start {};

        if (! GetFileSizeEx (handle, &size) || size.QuadPart != (LONGLONG) bytes.getSize() || ! SetFilePointerEx (handle, start, nullptr, FILE_BEGIN))
            return false;

        return readsBackAs (bytes, [this] (char* buffer, size_t wanted) -> long long
                            {
                                DWORD read = 0;
                                return ReadFile (handle, buffer, (DWORD) wanted, &read, nullptr) ? (long long) read : -1; });
    }

    juce::Result close()
    {
        const auto closed = CloseHandle (std::exchange (handle, INVALID_HANDLE_VALUE));
        return closed ? juce::Result::ok() : lastFailure();
    }

    juce::Result replace (const juce::File& target)
    {
        // A rename only: the target is the old file or the new one, never a half-copied one.
        // Write-through makes the call return only once the move is on the disk; Windows has no
        // call that syncs a folder, and NTFS journals the rename as part of the volume's metadata.
        if (! MoveFileExW (file.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return lastFailure();

        file = juce::File();
        return juce::Result::ok();
    }

    ~ClaimedTemporary()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);

        if (file != juce::File())
            DeleteFileW (file.getFullPathName().toWideCharPointer());
    }

private:
    template <typename ReadFunction>
    static bool readsBackAs (const juce::MemoryBlock& bytes, ReadFunction&& read);

    juce::File file;
    HANDLE handle = INVALID_HANDLE_VALUE;
};
#else
//==============================================================================
juce::Result failureFor (int error)
{
    if (error == ENOSPC || error == EFBIG || error == EDQUOT)
        return failure (outOfSpace);

    return failure (juce::String (std::generic_category().message (error)));
}

juce::Result lastFailure() { return failureFor (errno); }

/** A temporary file that this process alone created (O_EXCL fails when the name exists). */
class ClaimedTemporary
{
public:
    juce::Result claim (const juce::File& target)
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            file = temporaryNameFor (target, (juce::uint32) ::getpid());
            descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

            if (descriptor >= 0)
            {
                keepModeOf (target);
                return juce::Result::ok();
            }

            if (errno != EEXIST)
            {
                const auto result = lastFailure();
                file = juce::File();
                return result;
            }
        }

        file = juce::File();
        return failure ("No free temporary file name");
    }

    juce::Result write (const juce::MemoryBlock& bytes)
    {
        const auto* data = static_cast<const char*> (bytes.getData());
        size_t done = 0;

        // A short write is not an error by itself: the rest is written again,
        // and the second attempt says why it cannot go on (ENOSPC, EFBIG...).
        while (done < bytes.getSize())
        {
            const auto written = ::write (descriptor, data + done, bytes.getSize() - done);

            if (written < 0 && errno == EINTR)
                continue;

            if (written < 0)
                return lastFailure();

            if (written == 0)
                return failure (outOfSpace);

            done += (size_t) written;
        }

        // Some file systems report a full disk only when the data reaches it.
        return ::fsync (descriptor) == 0 ? juce::Result::ok() : lastFailure();
    }

    bool holdsExactly (const juce::MemoryBlock& bytes)
    {
        struct stat info {};

        if (::fstat (descriptor, &info) != 0 || info.st_size != (off_t) bytes.getSize() || ::lseek (descriptor, 0, SEEK_SET) != 0)
            return false;

        return readsBackAs (bytes, [this] (char* buffer, size_t wanted) -> long long
                            {
                                for (;;)
                                {
                                    const auto read = ::read (descriptor, buffer, wanted);

                                    if (read >= 0 || errno != EINTR)
                                        return (long long) read;
                                } });
    }

    juce::Result close()
    {
        return ::close (std::exchange (descriptor, -1)) == 0 ? juce::Result::ok() : lastFailure();
    }

    juce::Result replace (const juce::File& target)
    {
        // A rename only: the target is the old file or the new one, never a half-copied one.
        if (std::rename (file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            return lastFailure();

        file = juce::File();
        return syncFolderOf (target);
    }

    ~ClaimedTemporary()
    {
        if (descriptor >= 0)
            ::close (descriptor);

        if (file != juce::File())
            ::unlink (file.getFullPathName().toRawUTF8());
    }

private:
    template <typename ReadFunction>
    static bool readsBackAs (const juce::MemoryBlock& bytes, ReadFunction&& read);

    /** Gives the temporary the permission bits of the file it is to replace, so that a
        replaced file keeps them (a new file keeps 0644 less the umask). Best effort: a
        file system without permissions (FAT on a stick) refuses, and the save goes on. */
    void keepModeOf (const juce::File& target) const
    {
        struct stat info {};

        if (::stat (target.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode))
            (void) ::fchmod (descriptor, info.st_mode & 0777);
    }

    /** Writes the folder's entry for the renamed file to the disk, without which a power cut
        can bring back the old file, or none, after the save was reported done. */
    static juce::Result syncFolderOf (const juce::File& target)
    {
        const auto folder = ::open (target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        // A folder this process may write into but not read cannot be opened to be synced.
        if (folder < 0)
            return juce::Result::ok();

        const auto error = ::fsync (folder) == 0 ? 0 : errno;
        ::close (folder);

        // Some file systems cannot sync a folder (they keep no separate entry to sync).
        return error == 0 || error == EINVAL || error == ENOTSUP ? juce::Result::ok() : failureFor (error);
    }

    juce::File file;
    int descriptor = -1;
};
#endif

/** Reads the file through read (bytes read, 0 at the end, negative on an error) and compares it with bytes. */
template <typename ReadFunction>
bool ClaimedTemporary::readsBackAs (const juce::MemoryBlock& bytes, ReadFunction&& read)
{
    std::array<char, 65536> buffer;
    const auto* expected = static_cast<const char*> (bytes.getData());
    size_t compared = 0;

    for (;;)
    {
        const auto got = read (buffer.data(), buffer.size());

        if (got < 0)
            return false;

        if (got == 0)
            return compared == bytes.getSize();

        if (compared + (size_t) got > bytes.getSize() || std::memcmp (buffer.data(), expected + compared, (size_t) got) != 0)
            return false;

        compared += (size_t) got;
    }
}
} // namespace

juce::Result AtomicFileWriter::replaceWithVerifiedBytes (const juce::File& target, const juce::MemoryBlock& bytes)
{
    ClaimedTemporary temporary;

    if (const auto claimed = temporary.claim (target); claimed.failed())
        return claimed;

    if (const auto written = temporary.write (bytes); written.failed())
        return written;

    if (! temporary.holdsExactly (bytes))
        return failure ("The file did not read back as written");

    if (const auto closed = temporary.close(); closed.failed())
        return closed;

    return temporary.replace (target);
}
