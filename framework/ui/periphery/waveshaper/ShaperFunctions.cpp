/*
 * Evaluates the twelve shaper transfer functions point by point for curve drawing, and the
 * optional ripple term. Most shapes are clamped outside ±1 by the two limit helpers. The drive p
 * sets the steepness of the tanh, exponential, rational, power and arctangent shapes.
 */
#include "periphery/waveshaper/ShaperFunctions.h"

#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979f;

// Limit for odd shapes: below −1 gives −1, above 1 gives 1, and otherwise the shape value y.
float limitSigned (float x, float y) noexcept
{
    if (x < -1.0f)
        return -1.0f;

    return x > 1.0f ? 1.0f : y;
}

// Limit for even shapes: outside ±1 the result is 1 on both sides.
float limitEven (float x, float y) noexcept
{
    return (x < -1.0f || x > 1.0f) ? 1.0f : y;
}

float signOf (float x) noexcept { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
} // namespace

namespace ShaperFunctions
{
float shape (int shapeIndex, float x, float p, int sampleIndex) noexcept
{
    switch (shapeIndex)
    {
        case 0:
            return limitSigned (x, x);
        case 1:
            // The cubic soft clip is scaled by 1.5, so x = 1 maps to 1.5 × 2/3 = 1.
            return limitSigned (x, 1.5f * (x - x * x * x / 3.0f));
        case 2:
        {
            // For p ≥ 0, k is at least 0.5, so the divisor tanh(k) is never 0; at p = 1, k is
            // 10.5.
            const auto k = 10.0f * p + 0.5f;
            return std::tanh (k * x) / std::tanh (k);
        }
        case 3:
        {
            const auto k = 10.0f * p + 0.5f;
            return x > 0.0f ? 1.0f - std::exp (-k * x) : std::exp (k * x) - 1.0f;
        }
        case 4:
            return std::sin (x * pi / 2.0f);
        case 5:
            // Cases 5 to 8 are the Chebyshev polynomials T2 to T5; for example, T2(0.5) = 2 × 0.25
            // − 1 = −0.5.
            return limitEven (x, 2.0f * x * x - 1.0f);
        case 6:
            return limitSigned (x, 4.0f * x * x * x - 3.0f * x);
        case 7:
            return limitEven (x, 8.0f * x * x * x * x - 8.0f * x * x + 1.0f);
        case 8:
            return limitSigned (x, 16.0f * std::pow (x, 5.0f) - 20.0f * x * x * x + 5.0f * x);
        case 9:
        {
            const auto b = -0.98f * p;
            // x = 1 maps to 1 for every p: at p = 1 the value is 1.98 / (0.02 + 1.96) = 1.
            return (1.0f - b) * x / (1.0f + b - 2.0f * b * std::abs (x));
        }
        case 10:
            // The exponent is 1 − 0.75p; at p = 1 it is 0.25, so x = 0.0625 maps to 0.5.
            return signOf (x) * std::pow (std::abs (x), 1.0f - 0.75f * p);
        case 11:
        {
            const auto c = 4.0f * p + 1.0f;
            const auto g = 1.0f - (std::atan (2.0f * x + 1.0f) / std::atan (2.0f) + 1.0f) * 0.15f * p;
            auto y = g * std::atan (c * x) / ((0.1f * p + 1.0f) * std::atan (c));

            // The bump covers only the samples 0 to 33, just right of the centre.
            if (sampleIndex >= 0 && sampleIndex <= 33)
                y += (1.0f - std::cos (6.0f * pi * x / 1.6f)) * 0.26f * p;

            return y;
        }
        default:
            return x;
    }
}

float addRipple (float y, float rippleAmount, float rippleRate) noexcept
{
    // At rate 0 the sine frequency is 0.1 × 5π ≈ 1.57, and an amount of 1 moves y by at most 0.3.
    return y + std::sin ((rippleRate * 5.0f + 0.1f) * y * 15.707964f) * rippleAmount * 0.3f;
}
} // namespace ShaperFunctions
