#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>

/** An exclusive lock on a lock file, shared by every process and every
    object that names the same file (two instances in one host exclude each
    other too). Unlike juce::InterProcessLock, it lives in a folder the
    caller chooses (tests keep it inside their sandbox) and it is waited on
    for a bounded time only, so a process that holds it for ever cannot hang
    the others.

    Taken in the constructor, released in the destructor. Blocks the calling
    thread for at most the given wait: never on the audio thread. */
class InterProcessFileLock
{
public:
    enum class Outcome
    {
        locked, ///< this object holds the lock
        timedOut, ///< another holder kept it for the whole wait
        readOnly, ///< the lock file cannot be made: its folder, or the whole file system, takes no writes
        unavailable ///< the lock file cannot be opened or locked here (not a file, no locking support)
    };

    /** Creates the lock file when it is missing (not its folder) and waits at most wait for the lock. */
    InterProcessFileLock (const juce::File& lockFile, std::chrono::milliseconds wait);
    ~InterProcessFileLock();

    Outcome getOutcome() const noexcept { return outcome; }
    bool isLocked() const noexcept { return outcome == Outcome::locked; }

    /** For tests: called on the waiting thread when a wait for a lock that
        another holder has begins (the first try failed and the wait is not 0).
        Nothing is installed in the plug-in: one atomic load per such wait. */
    static inline std::atomic<void (*)()> onWaitBegins { nullptr };

private:
    Outcome outcome = Outcome::unavailable;
#if JUCE_WINDOWS
    void* handle = nullptr;
#else
    int descriptor = -1;
#endif

    JUCE_DECLARE_NON_COPYABLE (InterProcessFileLock)
};
