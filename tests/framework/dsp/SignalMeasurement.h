#pragma once

// Test helpers: sine generation and level/frequency measurement in decibels.

#include <cmath>
#include <complex>
#include <vector>

namespace signal_measurement
{
constexpr double pi = 3.141592653589793;

inline std::vector<float> sine (double frequency, double sampleRate, size_t length, double amplitude = 1.0)
{
    std::vector<float> out (length);
    for (size_t i = 0; i < length; ++i)
        out[i] = (float) (amplitude * std::sin (2.0 * pi * frequency * (double) i / sampleRate));
    return out;
}

inline double rms (const float* x, size_t n)
{
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i)
        sum += (double) x[i] * (double) x[i];
    return std::sqrt (sum / (double) std::max<size_t> (n, 1));
}

inline double toDecibels (double gain) { return 20.0 * std::log10 (std::max (gain, 1.0e-12)); }

/** Amplitude of the component at `frequency` (single-bin DFT over n samples, Hann window). */
inline double amplitudeAt (const float* x, size_t n, double frequency, double sampleRate)
{
    std::complex<double> sum = 0.0;
    double windowSum = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (2.0 * pi * (double) i / (double) (n - 1));
        sum += (double) x[i] * w * std::polar (1.0, -2.0 * pi * frequency * (double) i / sampleRate);
        windowSum += w;
    }
    return 2.0 * std::abs (sum) / windowSum;
}

/** The frequency of the strongest component between lo and hi, searched in steps of `step` Hz. */
inline double dominantFrequency (const float* x, size_t n, double sampleRate, double lo, double hi, double step)
{
    double best = lo, bestAmplitude = -1.0;
    for (double f = lo; f <= hi; f += step)
    {
        const double a = amplitudeAt (x, n, f, sampleRate);
        if (a > bestAmplitude)
        {
            bestAmplitude = a;
            best = f;
        }
    }
    return best;
}

inline bool allFinite (const float* x, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (! std::isfinite (x[i]))
            return false;
    return true;
}
} // namespace signal_measurement
