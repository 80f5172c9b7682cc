/*
 * Builds a closed path tracing a biquad's magnitude response across an area. Frequency and gain
 * are clamped, a biquad is designed at 44100 Hz, and each pixel column is mapped to a frequency on
 * a logarithmic axis. That frequency is evaluated, raised to the filter order and converted to a
 * height in decibels.
 */
#include "views/FilterResponse.h"

#include "BiquadDesign.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
double magnitudeAt (const BiquadCoefficients& c, double omega)
{
    // z1 and z2 are e^-jω and e^-2jω, so the ratio below is the transfer function, with a0 taken
    // as 1, evaluated on the unit circle.
    const std::complex<double> z1 (std::cos (omega), -std::sin (omega));
    const std::complex<double> z2 (std::cos (2.0 * omega), -std::sin (2.0 * omega));
    const auto numerator = (double) c.b0 + (double) c.b1 * z1 + (double) c.b2 * z2;
    const auto denominator = 1.0 + (double) c.a1 * z1 + (double) c.a2 * z2;
    return std::abs (numerator) / std::abs (denominator);
}
} // namespace

juce::Path makeFilterResponsePath (const FilterResponseSettings& settings, float frequency, float gain, int width, int height)
{
    const auto f0 = std::max (std::min (frequency, maxDrawnFrequency), settings.minFrequency);
    const auto g0 = juce::jlimit (-24.0f, 24.0f, std::isfinite (gain) ? gain : 0.0f);

    BiquadCoefficients coefficients;
    coefficients.fs = 44100.0f;
    designBiquad (coefficients, std::isfinite (f0) ? f0 : settings.minFrequency, g0, 0.0f, settings.filterType);

    const auto w = (float) width;
    const auto h = (float) height;
    const auto range = settings.gainRange;
    const auto columnsPerOctave = w / (float) std::max (1, settings.octaves);

    juce::Path path;
    path.startNewSubPath (0.0f, h);

    for (int column = 0; column < width; ++column)
    {
        // With width 440 and 11 octaves each octave spans 40 columns, so column 40 draws 24 Hz and
        // column 400 draws 12288 Hz from the 12 Hz floor.
        const auto f = juce::jlimit (settings.minFrequency,
                                     maxDrawnFrequency,
                                     settings.minFrequency * std::pow (2.0f, (float) column / columnsPerOctave));
        const auto omega = juce::MathConstants<double>::pi * (double) f / 22050.0;
        const auto magnitude = std::pow (magnitudeAt (coefficients, omega), (double) settings.order);
        const auto decibels = std::min (20.0f * (float) std::log10 (magnitude), 24.0f);
        // A response with a zero at this frequency has no finite level: draw it at the bottom.
        const auto level = std::isfinite (decibels) ? decibels : -range;
        // A level of 0 dB lands at half height and ±range at the top and bottom edges; with range
        // 24, +12 dB sits a quarter of the way down.
        path.lineTo ((float) column, h - h / (2.0f * range) * (range + level));
    }

    // Types other than 0 end the curve at the 0 dB height on the right edge before it closes along
    // the bottom.
    if (settings.filterType != 0)
        path.lineTo (w, h / 2.0f);

    path.lineTo (w, h);
    path.closeSubPath();
    return path;
}
