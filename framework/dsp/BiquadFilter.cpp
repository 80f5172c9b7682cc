#include "BiquadFilter.h"

#include <algorithm>

BiquadFilter::BiquadFilter (int filterType) : type (filterType) {}

void BiquadFilter::prepare (int newNumChannels, double newSampleRate)
{
  ProcessBlock::prepare (newNumChannels, newSampleRate);

  if ((float) newSampleRate != coefficients.fs)
    dirty = true;

  coefficients.fs = (float) newSampleRate;

  states.clear();
  const auto count = (size_t) std::max (0, newNumChannels * sectionsPerChannel);
  for (size_t i = 0; i < count; ++i)
    states.push_back (std::make_unique<IPPBiquadState>());
}

void BiquadFilter::reset()
{
  for (auto& state : states)
    state->reset();
}

void BiquadFilter::process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const BiquadFilterParameters* p)
{
  const auto sectionsToRun = std::min (sectionsRun, sectionsPerChannel);
  if (channel >= (std::uint64_t) numChannels || states.size() < (size_t) numChannels * (size_t) sectionsPerChannel)
    return;

  const bool perSample = p->useFrequencyBuffer && p->useGainBuffer;
  const auto chunk = perSample ? std::min (blockStep, numSamples) : numSamples;
  if (chunk == 0)
    return;

  for (std::uint64_t h = 0; h < numSamples; h += chunk)
  {
    const float f = p->useFrequencyBuffer ? p->frequencyBuffer[h] : p->frequency;
    const float g = p->useGainBuffer ? p->gainBuffer[h] : p->gain;
    const float g2 = p->useGain2Buffer ? p->gain2Buffer[h] : p->gain2;

    if (dirty || f != lastFrequency || g != lastGain || g2 != lastGain2 || type != lastType)
    {
      designBiquad (coefficients, f, g, g2, type);
      lastFrequency = f;
      lastGain = g;
      lastGain2 = g2;
      lastType = type;
      dirty = false;
    }

    const auto length = (int) std::min (chunk, numSamples - h);
    for (int s = 0; s < sectionsToRun; ++s)
    {
      auto& state = *states[(size_t) channel + (size_t) s * (size_t) numChannels];
      runBiquad (buffer + h, coefficients, buffer + h, length, state);
      state.afterProcess();
    }
  }
}
