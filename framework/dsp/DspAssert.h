#pragma once

/**
    The engine's own debug assertion (the DSP code includes no JUCE). In a build
    without NDEBUG a false condition prints where it failed and stops the program,
    so that a broken contract shows at its cause; with NDEBUG (Release and
    RelWithDebInfo) the check is compiled out, and the code after it handles the
    case as its header comment says. Defining TAVRIX_DSP_ASSERTIONS to 1 turns the
    checks on in any build: the engine's tests and the sanitizer builds do (see
    cmake/DspContracts.cmake), the plug-in does not.

    For conditions the caller has promised (lengths, channels, preparation), never
    for what the audio can do: a failed check does not return.
*/
#ifndef TAVRIX_DSP_ASSERTIONS
#ifdef NDEBUG
#define TAVRIX_DSP_ASSERTIONS 0
#else
#define TAVRIX_DSP_ASSERTIONS 1
#endif
#endif

#if TAVRIX_DSP_ASSERTIONS
namespace TavrixDSP
{
/** Prints the failed condition with its place to stderr and aborts. */
[[noreturn]] void dspAssertionFailed (const char* condition, const char* file, int line) noexcept;
} // namespace TavrixDSP

#define TAVRIX_DSP_ASSERT(condition) \
    ((condition) ? (void) 0 : ::TavrixDSP::dspAssertionFailed (#condition, __FILE__, __LINE__))
#else
#define TAVRIX_DSP_ASSERT(condition) ((void) 0)
#endif
