#include "SineRotation.h"

#include "CpuDispatch.h"
#include "SineRotationAvx2.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925;
}

void SineRotation::Angle::set (double newCycles)
{
    const double angle = twoPi * (newCycles - std::floor (newCycles));
    cycles = newCycles;
    cosine = std::cos (angle);
    sine = std::sin (angle);
    valid = true;
}

void SineRotation::buildTurns (double stepCycles, int n)
{
    const double c = std::cos (twoPi * stepCycles), s = std::sin (twoPi * stepCycles);
    double x = 1.0, y = 0.0;

    for (int i = 0; i < n; ++i)
    {
        turnCos[i] = x;
        turnSin[i] = y;
        const double turnedX = x * c - y * s;
        y = y * c + x * s;
        x = turnedX;
    }

    tableStep = stepCycles;
    tableLength = n;
}

const SineRotation::Angle& SineRotation::offsetAngle (double cycles)
{
    for (const auto& slot : offsets)
        if (slot.valid && slot.cycles == cycles)
            return slot;

    auto& slot = offsets[nextSlot];
    nextSlot = (nextSlot + 1) % offsetSlots;
    slot.set (cycles);
    return slot;
}

void SineRotation::render (float* out, int n, double phaseCycles, double offsetCycles, double stepCycles, const float* scale)
{
    if (n <= 0 || n > maxLength)
        return;

    if (stepCycles != tableStep || n > tableLength)
        buildTurns (stepCycles, maxLength);

    if (! phase.valid || phase.cycles != phaseCycles)
        phase.set (phaseCycles);

    // The start angle: the phase turned by the offset.
    const auto& offset = offsetAngle (offsetCycles);
    const double c0 = phase.cosine * offset.cosine - phase.sine * offset.sine;
    const double s0 = phase.sine * offset.cosine + phase.cosine * offset.sine;

    // sin (a − π/2) = −cos a, and cos (a + b) = cos a cos b − sin a sin b.
#if TAVRIX_HAS_AVX2_PATHS
    if (CpuDispatch::useAvx2())
        return SineRotationAvx2::render (out, n, s0, c0, turnSin, turnCos, scale);
#endif
    for (int i = 0; i < n; ++i)
        out[i] = (float) (s0 * turnSin[i] - c0 * turnCos[i]) * scale[i];
}
