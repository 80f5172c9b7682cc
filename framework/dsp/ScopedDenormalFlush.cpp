/*
 * Saves the thread's MXCSR on construction, sets its flush-to-zero and denormals-are-zero bits,
 * and restores the saved value on destruction. Without SSE, both steps do nothing.
 */
#include "ScopedDenormalFlush.h"

#if defined(__SSE__) || defined(_M_X64) || defined(__x86_64__) || (defined(_M_IX86_FP) && _M_IX86_FP >= 1)
#include <xmmintrin.h>
#define TAVRIX_HAS_MXCSR 1
#else
#define TAVRIX_HAS_MXCSR 0
#endif

namespace
{
#if TAVRIX_HAS_MXCSR
constexpr unsigned int flushToZeroBit = 0x8000;
constexpr unsigned int denormalsAreZeroBit = 0x0040;
#endif
} // namespace

ScopedDenormalFlush::ScopedDenormalFlush() noexcept
{
#if TAVRIX_HAS_MXCSR
    previousMode = _mm_getcsr();
    // ORing in the two bits leaves the rounding mode and exception masks as they were.
    _mm_setcsr (previousMode | flushToZeroBit | denormalsAreZeroBit);
#endif
}

ScopedDenormalFlush::~ScopedDenormalFlush() noexcept
{
#if TAVRIX_HAS_MXCSR
    _mm_setcsr (previousMode);
#endif
}
