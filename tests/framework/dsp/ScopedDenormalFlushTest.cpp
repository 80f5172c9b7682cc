/*
 * Checks that ScopedDenormalFlush turns denormal results into zero only while the object is alive;
 * it is built only for SSE or x64 targets.
 */
#include "ScopedDenormalFlush.h"

#include <gtest/gtest.h>

#include <cfloat>

#if defined(__SSE__) || defined(__x86_64__) || defined(_M_X64)
TEST (ScopedDenormalFlush, FlushesDenormalsInsideTheScopeOnly)
{
    // volatile keeps the product computed at run time; FLT_MIN times 0.5 is a denormal unless
    // flushed.
    volatile float smallest = FLT_MIN;
    volatile float half = 0.5f;

    {
        const ScopedDenormalFlush flush;
        const float product = smallest * half;
        EXPECT_EQ (product, 0.0f);
    }

    const float product = smallest * half;
    EXPECT_GT (product, 0.0f);
}
#endif
