/*
 * Renders a sine block from a start angle combined with a table of turns. The table is rebuilt by
 * a double-precision rotation recurrence only when the step changes. The start angle comes from
 * cached library cosines and sines of the phase and offset. The sum runs on AVX2 when that path is
 * built and the CPU offers it, otherwise in the scalar loop.
 */
#include "SineRotation.h"

#include "CpuDispatch.h"
#include "DspAssert.h"
#include "SineRotationAvx2.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925;
}

SineRotation::Angle SineRotation::angleOf (double cycles)
{
    // Removing whole cycles keeps the argument in [0, 2π): 3.25 cycles and −0.75 cycles both give
    // (cos, sin) = (0, 1).
    const double angle = twoPi * (cycles - std::floor (cycles));
    return { std::cos (angle), std::sin (angle) };
}

SineRotation::Turns SineRotation::turnsOf (double stepCycles)
{
    const double c = std::cos (twoPi * stepCycles), s = std::sin (twoPi * stepCycles);
    double x = 1.0, y = 0.0;
    Turns result;

    for (int i = 0; i < maxLength; ++i)
    {
        // Entry i holds the turn by i steps, so entry 0 is (1, 0).
        result.cosine[i] = x;
        result.sine[i] = y;
        const double turnedX = x * c - y * s;
        y = y * c + x * s;
        x = turnedX;
    }

    return result;
}

void SineRotation::render (float* out, int n, double phaseCycles, double offsetCycles, double stepCycles, const float* scale)
{
    TAVRIX_DSP_ASSERT (n <= maxLength);
    if (n <= 0 || n > maxLength)
        return;

    const auto& turn = turns.get (stepCycles, turnsOf);

    // The start angle: the phase turned by the offset.
    const auto& phase = phaseAngle.get (phaseCycles, angleOf);
    const auto& offset = offsetAngle.get (offsetCycles, angleOf);
    const double c0 = phase.cosine * offset.cosine - phase.sine * offset.sine;
    const double s0 = phase.sine * offset.cosine + phase.cosine * offset.sine;

    // sin (a − π/2) = −cos a, and cos (a + b) = cos a cos b − sin a sin b.
#if TAVRIX_HAS_AVX2_PATHS
    if (CpuDispatch::useAvx2())
        return SineRotationAvx2::render (out, n, s0, c0, turn.sine, turn.cosine, scale);
#endif
    // Example: with phase and offset 0, c0 = 1 and s0 = 0, so out[0] = −scale[0].
    for (int i = 0; i < n; ++i)
        out[i] = (float) (s0 * turn.sine[i] - c0 * turn.cosine[i]) * scale[i];
}
