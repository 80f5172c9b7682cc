#pragma once

#include <juce_events/juce_events.h>

/**
    The check behind TAVRIX_ASSERT_MESSAGE_THREAD: whether the calling thread may work on data that
    belongs to the message thread. It may on the message thread itself, on a thread that holds the
    message manager lock (the message thread waits for it meanwhile), and on any thread of a
    process that runs no message manager (a tool or a test without one, where no message thread
    can run beside it). Any thread; a few loads and compares, allocation-free, so it may guard
    calls made on every paint.

    A failed check goes to the installed failure handler. The plug-in installs none: there it is a
    jassert, which stops a debug build in a debugger and does nothing in a release build. The tests'
    main installs one that fails the running test, so every test run checks the callers of the
    functions that assert it, in every build type.
*/
namespace MessageThreadCheck
{
bool mayTouchMessageThreadData() noexcept;

/** Told of a failed check on the thread that failed it, with the check's file and line. */
using FailureHandler = void (*) (const char* file, int line);

/** Installs a handler (null: none) and returns the one it replaces. Any thread. */
FailureHandler setFailureHandler (FailureHandler handler) noexcept;

/** Reports a failed check to the installed handler, or as a jassert without one. */
void fail (const char* file, int line) noexcept;
} // namespace MessageThreadCheck

/** For functions that run on the message thread only: reports a call from anywhere else. */
#define TAVRIX_ASSERT_MESSAGE_THREAD()                                       \
    (MessageThreadCheck::mayTouchMessageThreadData() ? static_cast<void> (0) \
                                                     : MessageThreadCheck::fail (__FILE__, __LINE__))
