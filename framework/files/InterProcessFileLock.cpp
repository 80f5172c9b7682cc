#include "InterProcessFileLock.h"

#include <thread>

#if JUCE_WINDOWS
#include "WindowsHeaders.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace
{
/** Tries tryLock until it says locked or unavailable, or until the wait is over. */
template <typename TryLock>
InterProcessFileLock::Outcome waitFor (std::chrono::milliseconds wait, TryLock&& tryLock)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto waiting = false;

    for (;;)
    {
        const auto outcome = tryLock();

        if (outcome != InterProcessFileLock::Outcome::timedOut || std::chrono::steady_clock::now() >= deadline)
            return outcome;

        if (const auto hook = InterProcessFileLock::onWaitBegins.load(); ! waiting && hook != nullptr)
            hook();

        waiting = true;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
}
} // namespace

#if JUCE_WINDOWS
InterProcessFileLock::InterProcessFileLock (const juce::File& lockFile, std::chrono::milliseconds wait)
{
    const auto opened = CreateFileW (lockFile.getFullPathName().toWideCharPointer(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (opened == INVALID_HANDLE_VALUE)
    {
        const auto error = GetLastError();
        const auto missing = GetFileAttributesW (lockFile.getFullPathName().toWideCharPointer()) == INVALID_FILE_ATTRIBUTES;

        if (error == ERROR_WRITE_PROTECT || (error == ERROR_ACCESS_DENIED && missing))
            outcome = Outcome::readOnly;

        return;
    }

    handle = opened;

    // Byte ranges lock per handle, so two handles in one process exclude each other.
    outcome = waitFor (wait, [opened]
                       {
                           OVERLAPPED start {};

                           if (LockFileEx (opened, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
                               return Outcome::locked;

                           return GetLastError() == ERROR_LOCK_VIOLATION ? Outcome::timedOut : Outcome::unavailable; });
}

InterProcessFileLock::~InterProcessFileLock()
{
    if (handle == nullptr)
        return;

    if (outcome == Outcome::locked)
    {
        OVERLAPPED start {};
        UnlockFileEx (handle, 0, 1, 0, &start);
    }

    CloseHandle (handle);
}
#else
InterProcessFileLock::InterProcessFileLock (const juce::File& lockFile, std::chrono::milliseconds wait)
{
    // Non-blocking, so that something other than a plain file at the path cannot hang the open.
    const auto opened = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);

    if (opened < 0)
    {
        // A lock file that is there but refuses this process says nothing about its folder.
        const auto error = errno;

        if (error == EROFS || ((error == EACCES || error == EPERM) && ::access (lockFile.getFullPathName().toRawUTF8(), F_OK) != 0))
            outcome = Outcome::readOnly;

        return;
    }

    descriptor = opened;
    struct stat info {};

    if (::fstat (opened, &info) != 0 || ! S_ISREG (info.st_mode))
        return;

    // flock, not fcntl: flock locks belong to the open file, so two objects in
    // one process exclude each other, and closing one leaves the other's lock.
    outcome = waitFor (wait, [opened]
                       {
                           if (::flock (opened, LOCK_EX | LOCK_NB) == 0)
                               return Outcome::locked;

                           return errno == EWOULDBLOCK || errno == EINTR ? Outcome::timedOut : Outcome::unavailable; });
}

InterProcessFileLock::~InterProcessFileLock()
{
    if (descriptor >= 0)
        ::close (descriptor); // releases the lock
}
#endif
