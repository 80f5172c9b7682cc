#pragma once

#include "LastValueCache.h"

/**
    A block of a sine oscillator by rotation: sample i is the exact start angle
    turned by i steps, the turns taken from a table that a rotation recurrence
    in double builds whenever the step changes. The start angle is the block's
    phase turned by the line's offset, each from the library's sine and cosine
    in double (kept while the phase or offset stays the same). Within 1e-13 of
    the exact sine before the result is rounded to float, with no drift from
    block to block since every block starts anew.

    No allocation; audio-thread safe. One instance serves the lines of one
    oscillator (the angles of up to four offsets are kept).
*/
class SineRotation
{
public:
    static constexpr int maxLength = 64;

    /** out[i] = sin (2π (phaseCycles + offsetCycles + i · stepCycles) − π/2), rounded
        to float and then multiplied by scale[i], for i < n. The caller keeps n at
        most maxLength (checked in debug builds; a longer block is left as it is). */
    void render (float* out, int n, double phaseCycles, double offsetCycles, double stepCycles, const float* scale);

private:
    struct Angle
    {
        double cosine = 1.0, sine = 0.0;
    };

    /** The turns by 0 .. maxLength - 1 steps. */
    struct Turns
    {
        double cosine[maxLength] = {};
        double sine[maxLength] = {};
    };

    static Angle angleOf (double cycles);
    static Turns turnsOf (double stepCycles);

    LastValueCache<double, Turns> turns;
    LastValueCache<double, Angle> phaseAngle;
    LastValueCache<double, Angle, 4> offsetAngle;
};
