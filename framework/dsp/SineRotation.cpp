#include "SineRotation.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925;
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

void SineRotation::render (float* out, int n, double startCycles, double stepCycles)
{
    if (n <= 0 || n > maxLength)
        return;

    if (stepCycles != tableStep || n > tableLength)
        buildTurns (stepCycles, maxLength);

    // sin (a − π/2) = −cos a, and cos (a + b) = cos a cos b − sin a sin b.
    const double start = twoPi * (startCycles - std::floor (startCycles));
    const double c0 = std::cos (start), s0 = std::sin (start);

    for (int i = 0; i < n; ++i)
        out[i] = (float) (s0 * turnSin[i] - c0 * turnCos[i]);
}
