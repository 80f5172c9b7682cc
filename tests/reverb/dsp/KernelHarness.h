#pragma once

#include "TavrixReverbDSPKernel.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

/** Drives a reverb kernel the way the processor does: stores the rate, ramp and
    channels, prepares, and renders whole signals in host blocks in place. */
struct KernelHarness
{
  explicit KernelHarness (double rate = 48000.0, int channels = 2)
  {
    kernel = std::make_unique<TavrixReverbDSPKernel>();
    kernel->channelCount = channels;
    kernel->sampleRate = rate;
    kernel->nyquist = (float) rate * 0.5f;
    kernel->inverseNyquist = 1.0f / kernel->nyquist;
    const auto ramp = (std::uint64_t) std::floor ((double) (float) rate * (double) 0.02f);
    kernel->rampSamples = ramp;
    kernel->parameterList->rampSamples = ramp;
    kernel->prepare();
    std::srand (1);
  }

  void set (int index, float value) { kernel->setParameter (index, value, kernel->rampSamples.load()); }

  /** Sets a value without a ramp, as if it had been the value all along. */
  void jump (int index, float value)
  {
    kernel->setParameter (index, value, 0);
    kernel->parameterList->getParameter (index)->runtimeValue->smoother->setTarget (
        kernel->parameterList->getParameter (index)->runtimeValue->smoother->getRawValue(), 0, false);
  }

  /** Renders left/right in place in host blocks of blockSize samples. */
  void render (std::vector<float>& left, std::vector<float>& right, std::size_t blockSize)
  {
    float* inputs[2] = {};
    float* outputs[2] = {};
    kernel->inputBuses = { inputs };
    kernel->outputBuses = { outputs };

    for (std::size_t start = 0; start < left.size(); start += blockSize)
    {
      const auto n = std::min (blockSize, left.size() - start);
      inputs[0] = outputs[0] = left.data();
      inputs[1] = outputs[1] = right.empty() ? nullptr : right.data();
      kernel->process (n, start, 0);
    }
  }

  std::unique_ptr<TavrixReverbDSPKernel> kernel;
};

inline float rmsDb (const std::vector<float>& signal, std::size_t start, std::size_t length)
{
  double sum = 0.0;
  const auto end = std::min (signal.size(), start + length);

  for (auto i = start; i < end; ++i)
    sum += (double) signal[i] * signal[i];

  return (float) (10.0 * std::log10 (sum / (double) std::max<std::size_t> (1, end - start) + 1e-30));
}

inline std::vector<float> impulse (std::size_t length, std::size_t at = 0)
{
  std::vector<float> signal (length, 0.0f);
  signal[at] = 1.0f;
  return signal;
}

inline std::vector<float> sine (std::size_t length, float frequency, double rate, float amplitude = 0.5f)
{
  std::vector<float> signal (length);

  for (std::size_t i = 0; i < length; ++i)
    signal[i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * (double) i / rate);

  return signal;
}
