#include "DelayReader.h"

#include "IppStandIn.h"
#include "VectorOperations.h"

#include <algorithm>
#include <initializer_list>

DelayReader::DelayReader (float rate)
    : delaySamples (createSampleBuffer()),
      wholeSamples (createSampleBuffer()),
      fractions (createSampleBuffer()),
      positions (createSampleBuffer()),
      ramp (createSampleBuffer()),
      weight (createSampleBuffer()),
      sum (createSampleBuffer()),
      sampleRate (rate)
{
  for (auto& t : taps)
    t = createSampleBuffer();

  for (std::uint64_t i = 0; i < ramp.size; ++i)
    ramp.data[i] = 64.0f - (float) i;
}

DelayReader::~DelayReader()
{
  for (auto* b : { &delaySamples, &wholeSamples, &fractions, &positions, &ramp, &weight, &sum })
    freeSampleBuffer (*b);
  for (auto& t : taps)
    freeSampleBuffer (t);
}

void DelayReader::read (const float* delaysSeconds, float* out, const DelayBuffer& buffer, int n)
{
  if (n <= 0 || ! buffer.allocated)
    return;

  float* d = delaySamples.data;
  ippsMulC_32f (delaysSeconds, sampleRate, d, n);

  // Written so that a NaN delay lands on the lower bound instead of becoming
  // an undefined read position.
  const float lowest = minimumDelay;
  const float highest = (float) (buffer.length - n);
  for (int i = 0; i < n; ++i)
  {
    if (! (d[i] >= lowest))
      d[i] = lowest;
    if (d[i] > highest)
      d[i] = highest;
  }

  float* p = positions.data;
  const auto wrap = [&buffer, p, n]
  {
    for (int i = 0; i < n; ++i)
      if (p[i] < 4.0f)
        p[i] += (float) buffer.length;
  };

  if (interpolation != cubic)
  {
    // p = readPos + i - d - 64
    ippsAdd_32f (d, ramp.data, p, n);
    for (int i = 0; i < n; ++i)
      p[i] = (float) readPos - p[i];
    wrap();
    interpolateTable (p, buffer.data, (std::uint64_t) buffer.capacity, out, n);
  }
  else
  {
    float* k = wholeSamples.data;
    float* f = fractions.data;
    ippsTrunc_32f (d, k, n);
    ippsSub_32f (k, d, f, n);

    ippsAdd_32f (k, ramp.data, p, n);
    for (int i = 0; i < n; ++i)
      p[i] = (float) readPos - p[i];
    wrap();

    // Integer positions: the table lookup reads data[0] for a negative index.
    for (int t = 0; t < 4; ++t)
    {
      ippsAddC_32f (p, (float) -t, sum.data, n);
      interpolateTable (sum.data, buffer.data, (std::uint64_t) buffer.capacity, taps[t].data, n);
    }

    const float* x0 = taps[0].data;
    const float* x1 = taps[1].data;
    const float* x2 = taps[2].data;
    const float* x3 = taps[3].data;
    float* w = weight.data;
    float* s = sum.data;

    for (int i = 0; i < n; ++i)
    {
      w[i] = f[i] * -0.1666667f + 0.1666667f;
      const float step = x2[i] - x1[i];
      s[i] = (x3[i] - x0[i] - 3.0f * step) * f[i];
      s[i] += 2.0f * x0[i] + x3[i] - 3.0f * x1[i];
      s[i] *= w[i];
      out[i] = (step - s[i]) * f[i] + x1[i];
    }
  }

  readPos = (readPos + n) % buffer.length;
}
