/*
 * Turns a filter type, a frequency and two gains into normalised biquad taps. It uses the
 * prewarped K = tan(π·f/fs) and, for the resonant types, the denominator 1 + K/Q + K². Gain in
 * decibels sets Q, and the shape gain sets V: gain2 for the peak, gain for every other type. A
 * negative shape gain swaps the numerator and denominator polynomials of the boost of the same
 * size, so the cut is that boost's exact inverse.
 */
#include "BiquadDesign.h"

#include <cmath>

namespace
{
// Multiplies every tap by norm, the reciprocal of the unnormalised a0, so the implied leading
// denominator tap is 1.
void setNormalised (BiquadCoefficients& c, double norm, double b0, double b1, double b2, double a1, double a2)
{
    c.b0 = (float) (b0 * norm);
    c.b1 = (float) (b1 * norm);
    c.b2 = (float) (b2 * norm);
    c.a1 = (float) (a1 * norm);
    c.a2 = (float) (a2 * norm);
}
} // namespace

void designBiquad (BiquadCoefficients& c, float frequency, float gain, float gain2, int type)
{
    // Out-of-range types return before c is touched.
    if (type < biquadLowPass || type > biquadAllPass)
        return;

    const double pi = 3.141592653589793;
    // Example: f = fs/4 gives K = tan(π/4) = 1. The angle is cast to float before tan, so K has
    // float precision.
    const double K = std::tan ((float) (pi * (double) frequency / (double) c.fs));
    // 0 dB gives Q = 1 and 20 dB gives Q = 10; negative gains give Q below 1.
    const double Q = std::pow (10.0, (double) gain / 20.0);
    const double shapeGain = type == biquadPeak ? gain2 : gain;
    const double V = std::pow (10.0, std::abs (shapeGain) / 20.0);
    const double K2 = K * K;
    const double sqrt2 = std::sqrt (2.0);
    const double sqrt2V = std::sqrt (2.0 * V);
    const double resonantNorm = 1.0 / (1.0 + K / Q + K2);

    switch (type)
    {
        case biquadLowPass:
            // Example with K = 1 and Q = 1: norm = 1/3, giving b0 = b2 = 1/3, b1 = 2/3, a1 = 0 and
            // a2 = 1/3. The DC gain (b0 + b1 + b2)/(1 + a1 + a2) is then 1.
            setNormalised (c, resonantNorm, K2, 2.0 * K2, K2, 2.0 * (K2 - 1.0), 1.0 - K / Q + K2);
            break;
        case biquadHighPass:
            setNormalised (c, resonantNorm, 1.0, -2.0, 1.0, 2.0 * (K2 - 1.0), 1.0 - K / Q + K2);
            break;
        case biquadBandPass:
            setNormalised (c, resonantNorm, K / Q, 0.0, -K / Q, 2.0 * (K2 - 1.0), 1.0 - K / Q + K2);
            break;
        case biquadNotch:
            setNormalised (c, resonantNorm, 1.0 + K2, 2.0 * (K2 - 1.0), 1.0 + K2, 2.0 * (K2 - 1.0), 1.0 - K / Q + K2);
            break;
        case biquadPeak:
            if (shapeGain >= 0.0)
                setNormalised (c, resonantNorm, 1.0 + V * K / Q + K2, 2.0 * (K2 - 1.0), 1.0 - V * K / Q + K2, 2.0 * (K2 - 1.0), 1.0 - K / Q + K2);
            else
                setNormalised (c, 1.0 / (1.0 + V * K / Q + K2), 1.0 + K / Q + K2, 2.0 * (K2 - 1.0), 1.0 - K / Q + K2, 2.0 * (K2 - 1.0), 1.0 - V * K / Q + K2);
            break;
        case biquadLowShelf:
            if (shapeGain >= 0.0)
                setNormalised (c, 1.0 / (1.0 + sqrt2 * K + K2), 1.0 + sqrt2V * K + V * K2, 2.0 * (V * K2 - 1.0), 1.0 - sqrt2V * K + V * K2, 2.0 * (K2 - 1.0), 1.0 - sqrt2 * K + K2);
            else
                setNormalised (c, 1.0 / (1.0 + sqrt2V * K + V * K2), 1.0 + sqrt2 * K + K2, 2.0 * (K2 - 1.0), 1.0 - sqrt2 * K + K2, 2.0 * (V * K2 - 1.0), 1.0 - sqrt2V * K + V * K2);
            break;
        case biquadHighShelf:
            if (shapeGain >= 0.0)
                setNormalised (c, 1.0 / (1.0 + sqrt2 * K + K2), V + sqrt2V * K + K2, 2.0 * (K2 - V), V - sqrt2V * K + K2, 2.0 * (K2 - 1.0), 1.0 - sqrt2 * K + K2);
            else
                setNormalised (c, 1.0 / (V + sqrt2V * K + K2), 1.0 + sqrt2 * K + K2, 2.0 * (K2 - 1.0), 1.0 - sqrt2 * K + K2, 2.0 * (K2 - V), V - sqrt2V * K + K2);
            break;
        case biquadAllPass:
        // After the range check, default is reached only for the allpass. Its numerator is the
        // denominator reversed, which gives unit magnitude at every frequency.
        default:
            setNormalised (c, resonantNorm, 1.0 - K / Q + K2, 2.0 * (K2 - 1.0), 1.0 + K / Q + K2, 2.0 * (K2 - 1.0), 1.0 - K / Q + K2);
            break;
    }
}
