/*
 * Gives reverb tests a TavrixReverbDSPKernel driven through an OfflineKernelRenderer, plus signal
 * helpers: impulses, sines, RMS level in dB and a finiteness check.
 */
#pragma once

#include "OfflineKernelRenderer.h"
#include "RandomGenerator.h"
#include "TavrixReverbDSPKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

/** A reverb kernel prepared as the processor prepares it, rendering whole signals. */
struct KernelHarness
{
    /* The kernel must exist before the renderer, which is given a reference to it; member
       declaration order guarantees this. */
    explicit KernelHarness (double rate = 48000.0, int channels = 2)
        : kernel (std::make_unique<TavrixReverbDSPKernel>()),
          renderer (*kernel, rate, channels)
    {
        /* Seeding with 1 on every construction makes each harness's renders repeatable. */
        RandomGenerator::seed (1);
    }

    void set (int index, float value) { renderer.setRamped (index, value); }
    void jump (int index, float value) { renderer.setImmediately (index, value); }
    void render (std::vector<float>& left, std::vector<float>& right, std::size_t blockSize) { renderer.render (left, right, blockSize); }

    std::unique_ptr<TavrixReverbDSPKernel> kernel;
    OfflineKernelRenderer renderer;
};

inline float rmsDb (const std::vector<float>& signal, std::size_t start, std::size_t length)
{
    double sum = 0.0;
    const auto end = std::min (signal.size(), start + length);

    for (auto i = start; i < end; ++i)
        sum += (double) signal[i] * signal[i];

    /* Gives the mean power in decibels: a constant 0.5 gives 10·log10(0.25), about -6.02 dB. The
       1e-30 turns silence into -300 dB instead of minus infinity, and the max with 1 avoids
       dividing by zero when start is past the end. */
    return (float) (10.0 * std::log10 (sum / (double) std::max<std::size_t> (1, end - start) + 1e-30));
}

inline bool allFinite (const std::vector<float>& signal)
{
    return std::all_of (signal.begin(), signal.end(), [] (float x)
                        { return std::isfinite (x); });
}

inline std::vector<float> impulse (std::size_t length, std::size_t at = 0)
{
    std::vector<float> signal (length, 0.0f);
    /* at must be below length. */
    signal[at] = 1.0f;
    return signal;
}

inline std::vector<float> sine (std::size_t length, float frequency, double rate, float amplitude = 0.5f)
{
    std::vector<float> signal (length);

    for (std::size_t i = 0; i < length; ++i)
        signal[i] = amplitude * (float) std::sin (2.0 * 3.141592653589793 * frequency * (double) i / rate);

    return signal;
}
