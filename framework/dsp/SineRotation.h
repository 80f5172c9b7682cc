#pragma once

/**
    A block of a sine oscillator by rotation: sample i is the exact start angle
    (sine and cosine from the library, in double) turned by i steps, the turns
    taken from a table that a rotation recurrence in double builds whenever the
    step changes. Within 1e-13 of the exact sine before the result is rounded
    to float, with no drift from block to block since every block starts anew.

    No allocation; audio-thread safe. One instance per oscillator.
*/
class SineRotation
{
public:
    static constexpr int maxLength = 64;

    /** out[i] = sin (2π (startCycles + i · stepCycles) − π/2) for i < n, n <= maxLength. */
    void render (float* out, int n, double startCycles, double stepCycles);

private:
    void buildTurns (double stepCycles, int n);

    double turnCos[maxLength] = {};
    double turnSin[maxLength] = {};
    double tableStep = 0.0;
    int tableLength = 0;
};
