#include "PeakMeter.h"

#include "IppStandIn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PeakMeter::PeakMeter()
{
  for (auto& w : window)
    w = createSampleBuffer();
}

PeakMeter::~PeakMeter()
{
  for (auto& w : window)
    freeSampleBuffer (w);
}

void PeakMeter::process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const ProcessBlockParameters*)
{
  if (channel >= (std::uint64_t) maxChannels)
    return;

  // The window lives in a 4096-sample buffer, so a longer window is not possible.
  const auto length = std::min (std::max (windowLength, (std::uint64_t) 1), window[channel].size);
  float* data = window[channel].data;

  for (std::uint64_t start = 0; start < numSamples; start += length)
  {
    const auto k = std::min (length, numSamples - start);
    std::memmove (data + k, data, (size_t) (length - k) * sizeof (float));
    std::memcpy (data, buffer + start, (size_t) k * sizeof (float));

    float peak = 0.0f;
    ippsMaxAbs_32f (data, (int) length, &peak);
    float result = 20.0f * std::log10 (std::max (peak, 1.0e-6f));
    if (addOffset)
      result = std::max (result + 100.0f, 0.0f);

    level[channel] = result;
  }
}
