// Compiled in every build, so that a translation unit that turns the checks on
// links whatever the library's own build type.
#define TAVRIX_DSP_ASSERTIONS 1
#include "DspAssert.h"

#include <cstdio>
#include <cstdlib>

namespace TavrixDSP
{
void dspAssertionFailed (const char* condition, const char* file, int line) noexcept
{
    std::fprintf (stderr, "DSP contract broken: %s (%s:%d)\n", condition, file, line);
    std::abort();
}
} // namespace TavrixDSP
