#pragma once

/** The twelve transfer functions a waveshaper window draws. Pure and
    allocation-free; any thread. */
namespace ShaperFunctions
{
constexpr int numShapes = 12;

/** f(x) of shape 0..11 with shape parameter p (drive), limited outside ±1
    where the shape calls for it. A shape outside 0..11 passes x through. */
float shape (int shapeIndex, float x, float drive, int sampleIndex) noexcept;

/** The ripple added to shapes 0..9: y + sin((rate × 5 + 0.1) × y × 5π) × amount × 0.3. */
float addRipple (float y, float rippleAmount, float rippleRate) noexcept;

/** Whether the ripple applies to the shape (shapes 10 and 11 have none). */
inline bool hasRipple (int shapeIndex) noexcept { return shapeIndex < 10; }
} // namespace ShaperFunctions
