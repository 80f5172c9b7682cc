#pragma once

/**
    Coefficients of one biquad section for the sample rate `fs`, with the
    denominator convention 1 + a1·z^-1 + a2·z^-2.
*/
struct BiquadCoefficients
{
    float fs = 44100.0f;
    float a1 = 0.0f, a2 = 0.0f, b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
};

/** A section from its taps, named in the order b0, b1, b2, a1, a2 (fs as by default). */
constexpr BiquadCoefficients biquadSection (float b0, float b1, float b2, float a1, float a2)
{
    BiquadCoefficients c;
    c.b0 = b0;
    c.b1 = b1;
    c.b2 = b2;
    c.a1 = a1;
    c.a2 = a2;
    return c;
}

/** Filter types understood by designBiquad. */
enum BiquadType
{
    biquadLowPass = 0,
    biquadHighPass = 1,
    biquadBandPass = 2,
    biquadNotch = 3,
    biquadPeak = 4,
    biquadLowShelf = 5,
    biquadHighShelf = 6,
    biquadAllPass = 7
};

/**
    Designs one section from the record's `fs`. `gain` is the resonance in
    decibels (0 dB gives Q = 1) and, for the shelves, also the shelf gain; the
    peak filter takes its gain from `gain2`. Any other type leaves the record
    unchanged. Pure arithmetic: safe on any thread, also for drawing responses.
*/
void designBiquad (BiquadCoefficients& coefficients, float frequency, float gain, float gain2, int type);
