/*
 * Wraps a reverb kernel prepared for one rate and channel count, rendering stereo buffers through
 * it in place, block by block.
 */
#include "KernelSession.h"

#include <algorithm>
#include <cmath>

KernelSession::KernelSession (double sampleRate, int channels)
    : kernel (std::make_unique<TavrixReverbDSPKernel>())
{
  kernel->channelCount = channels;
  kernel->sampleRate = sampleRate;
  kernel->nyquist = (float) sampleRate * 0.5f;
  kernel->inverseNyquist = 1.0f / kernel->nyquist;
  // Derived through float: at 48000 Hz, 48000 × 0.02f is 959.99998, so the ramp is 959 samples,
  // not 960.
  const auto ramp = (std::uint64_t) std::floor ((double) (float) sampleRate * (double) 0.02f);
  kernel->rampSamples = ramp;
  kernel->parameterList->rampSamples = ramp;
  kernel->prepare();
  kernel->inputBuses = { inputs };
  kernel->outputBuses = { outputs };
}

void KernelSession::setImmediately (int index, float value)
{
  const auto ramp = kernel->rampSamples.load();
  kernel->rampSamples = 0;
  kernel->setParameter (index, value, 0);
  kernel->rampSamples = ramp;
}

void KernelSession::render (std::vector<float>& left, std::vector<float>& right, std::size_t blockSize)
{
  for (std::size_t start = 0; start < left.size(); start += blockSize)
  {
    // Inputs and outputs point at the same buffers, so processing is in place; the block offset
    // goes to process.
    inputs[0] = outputs[0] = left.data();
    inputs[1] = outputs[1] = right.data();
    kernel->process (std::min (blockSize, left.size() - start), start, 0);
  }
}
