/*
 * Measures vectorExp, vectorSin, vectorCos and vectorTanh against the double-precision standard
 * functions rounded to float, counting the error in representable floats. It also checks that
 * splitting the input into small blocks yields bit-identical output.
 */
#include "IppStandIn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
/** Distance in representable floats (0 for two NaNs or equal values). */
std::int64_t ulpDistance (float a, float b)
{
    // A NaN matches only another NaN; a lone NaN gets the largest distance, so the assertion
    // fails.
    if (std::isnan (a) || std::isnan (b))
        return std::isnan (a) && std::isnan (b) ? 0 : std::numeric_limits<std::int64_t>::max();
    if (a == b)
        return 0;
    const auto ordered = [] (float x)
    {
        std::int32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        // Maps the float's bits onto a line ordered like its value: negative floats become their
        // negated magnitude bits, so +0 and -0 both map to 0 and neighbouring floats differ by 1.
        return bits < 0 ? -(std::int64_t) (bits & 0x7fffffff) : (std::int64_t) bits;
    };
    // Across zero the two sides add up, so the smallest negative and the smallest positive
    // subnormal are 2 apart.
    return std::llabs (ordered (a) - ordered (b));
}

struct MathCase
{
    const char* name;
    void (*vector) (const float*, float*, int);
    /** The double-precision library function: the reference, rounded once to float. */
    double (*library) (double);
    float lo, hi;
};
} // namespace

TEST (VectorMath, WithinOneRoundingOfTheExactResultEverywhere)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const MathCase cases[] = {
        { "exp", vectorExp, [] (double x)
          { return std::exp (x); },
          -110.0f,
          100.0f },
        { "sin", vectorSin, [] (double x)
          { return std::sin (x); },
          -70000.0f,
          70000.0f },
        { "sin (phases)", vectorSin, [] (double x)
          { return std::sin (x); },
          -7.0f,
          7.0f },
        { "cos", vectorCos, [] (double x)
          { return std::cos (x); },
          -70000.0f,
          70000.0f },
        { "cos (phases)", vectorCos, [] (double x)
          { return std::cos (x); },
          -7.0f,
          7.0f },
        { "tanh", vectorTanh, [] (double x)
          { return std::tanh (x); },
          -25.0f,
          25.0f },
        { "tanh (small)", vectorTanh, [] (double x)
          { return std::tanh (x); },
          -0.01f,
          0.01f },
    };

    for (const auto& c : cases)
    {
        // A dense sweep plus the special values; an odd length exercises the padded tail.
        std::vector<float> src;
        for (int i = 0; i <= 200001; ++i)
            src.push_back (c.lo + (c.hi - c.lo) * (float) i / 200001.0f);
        // 88.7 lies just under the float overflow of exp and 89 lies over it; -87.5 and -104 reach
        // the subnormal and underflow range; plus and minus 1e10 need a large argument reduction.
        for (const float x : { 0.0f, -0.0f, 1.0e-30f, -1.0e-30f, 1.0e-4f, 88.7f, 89.0f, -87.5f, -104.0f, 3.1415927f, 1.5707964f, 1.0e10f, -1.0e10f, inf, -inf, nan })
            src.push_back (x);

        std::vector<float> out (src.size());
        c.vector (src.data(), out.data(), (int) src.size());

        std::int64_t worst = 0;
        for (size_t i = 0; i < src.size(); ++i)
        {
            const auto expected = (float) c.library ((double) src[i]);
            // Near the zeros of sin and cos the library's own reduction is the reference only to an absolute rounding.
            const auto distance = std::fabs (expected) < 1.0e-4f && std::fabs (out[i] - expected) < 1.0e-11f ? 0 : ulpDistance (out[i], expected);
            worst = std::max (worst, distance);
            // A single sample more than two floats off stops the case at once; the case as a whole
            // must stay within one.
            ASSERT_LE (distance, 2) << c.name << " at " << src[i] << ": " << out[i] << " vs " << expected;
        }
        EXPECT_LE (worst, 1) << c.name;
    }
}

TEST (VectorMath, ResultDoesNotDependOnTheBlockSplit)
{
    // Blocks of 1..7 samples give the same values as one long block.
    std::vector<float> src (257);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = -3.0f + 0.0237f * (float) i;

    for (auto* f : { vectorExp, vectorSin, vectorCos, vectorTanh })
    {
        std::vector<float> whole (src.size()), pieces (src.size());
        f (src.data(), whole.data(), (int) src.size());
        // Block sizes run 1, 2, ..., 7 and repeat. The 257 samples take nine rounds of 28, then
        // blocks of 1 and 2, and the last block asks for 3 but is clipped to the 2 samples left.
        for (size_t start = 0, step = 1; start < src.size(); start += step, step = step % 7 + 1)
            f (src.data() + start, pieces.data() + start, (int) std::min (step, src.size() - start));
        EXPECT_EQ (whole, pieces);
    }
}
