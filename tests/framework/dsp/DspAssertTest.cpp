// The checks are on here whatever the build type, so that the test sees what a
// debug build of the engine does when a caller breaks a contract.
#define TAVRIX_DSP_ASSERTIONS 1
#include "DspAssert.h"

#include <gtest/gtest.h>

namespace
{
int checkedLength (int n)
{
    TAVRIX_DSP_ASSERT (n <= 64);
    return n;
}
} // namespace

TEST (DspAssertDeathTest, ABrokenContractStopsTheProgramAndSaysWhere)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EQ (checkedLength (64), 64);
    EXPECT_DEATH (checkedLength (65), "DSP contract broken: n <= 64 \\(.*DspAssertTest.cpp:[0-9]+\\)");
}
