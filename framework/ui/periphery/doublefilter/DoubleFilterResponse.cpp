/*
 * Maps frequencies and levels onto the double filter's axes. The x axis is logarithmic, spanning
 * doubleFilterOctaves octaves up from the minimum frequency. The y axis is linear over
 * ±doubleFilterLevelRange. The file also builds the filled curve of two cascaded biquads,
 * evaluating their magnitude once per pixel column.
 */
#include "periphery/doublefilter/DoubleFilterResponse.h"

#include <cmath>

// omega is normalised to Nyquist, so 1 is half the sample rate. With z = e^(iπω), numerator and
// denominator are multiplied by z², giving |b0 z² + b1 z + b2| / |z² + a1 z + a2|. c2 and 2cs are
// cos 2θ and sin 2θ.
double biquadMagnitude (const BiquadCoefficients& k, double omega)
{
    const auto radians = juce::MathConstants<double>::pi * omega;
    const auto c = std::cos (radians);
    const auto s = std::sin (radians);
    const auto c2 = c * c - s * s;
    const auto numeratorRe = (double) k.b0 * c2 + (double) k.b1 * c + (double) k.b2;
    const auto numeratorIm = 2.0 * (double) k.b0 * c * s + (double) k.b1 * s;
    const auto denominatorRe = c2 + (double) k.a1 * c + (double) k.a2;
    const auto denominatorIm = 2.0 * c * s + (double) k.a1 * s;
    return std::hypot (numeratorRe, numeratorIm) / std::hypot (denominatorRe, denominatorIm);
}

float limitToAxisFrequency (float frequency) noexcept
{
    // NaN would pass jlimit unchanged, so it is mapped explicitly: frequency to the minimum and
    // level to 0 dB.
    if (std::isnan (frequency))
        return doubleFilterMinimumFrequency;

    return juce::jlimit (doubleFilterMinimumFrequency, doubleFilterMaximumFrequency, frequency);
}

float limitToAxisLevel (float level) noexcept
{
    if (std::isnan (level))
        return 0.0f;

    return juce::jlimit (-doubleFilterLevelRange, doubleFilterLevelRange, level);
}

float frequencyToAxisX (float frequency, float width) noexcept
{
    return std::log2 (limitToAxisFrequency (frequency) / doubleFilterMinimumFrequency) * width / (float) doubleFilterOctaves;
}

float levelToAxisY (float level, float height) noexcept
{
    // +range maps to 0 (the top), 0 dB to the middle and −range to height.
    return height - height / (2.0f * doubleFilterLevelRange) * (doubleFilterLevelRange + limitToAxisLevel (level));
}

juce::Path makeDoubleFilterResponsePath (const DrawnFilter& a, const DrawnFilter& b, int width, int height)
{
    const auto design = [] (const DrawnFilter& filter)
    {
        BiquadCoefficients coefficients;
        // The filters are designed at 44.1 kHz to match the 22050 Hz Nyquist used for omega below.
        coefficients.fs = 44100.0f;
        designBiquad (coefficients, filter.frequency, filter.level, filter.third, filter.type);
        return coefficients;
    };

    const auto coefficientsA = design (a);
    const auto coefficientsB = design (b);
    const auto w = (float) width;
    const auto h = (float) height;

    juce::Path path;
    path.startNewSubPath (0.0f, h);

    for (int x = 0; x < width; ++x)
    {
        // Columns are spaced evenly in octaves: x = 0 is the minimum frequency and x = w/2 lies
        // halfway up the octave span.
        const auto f = limitToAxisFrequency (doubleFilterMinimumFrequency * std::pow (2.0f, (float) x * (float) doubleFilterOctaves / w));
        const auto omega = (double) f / 22050.0;
        auto magnitude = 1.0;

        // A filter that is off contributes a gain of 1, so with both off the curve is flat at 0
        // dB.
        if (a.on)
            magnitude *= biquadMagnitude (coefficientsA, omega);

        if (b.on)
            magnitude *= biquadMagnitude (coefficientsB, omega);

        // A zero of the response has no finite level: it is drawn at the bottom.
        const auto decibels = (float) (20.0 * std::log10 (magnitude));
        // A zero gives −infinity, which limitToAxisLevel clamps to −range; a NaN is replaced
        // explicitly here.
        path.lineTo ((float) x, levelToAxisY (std::isnan (decibels) ? -doubleFilterLevelRange : decibels, h));
    }

    // Closing along the bottom edge makes the path a filled area under the curve.
    path.lineTo (w, h);
    path.closeSubPath();
    return path;
}
