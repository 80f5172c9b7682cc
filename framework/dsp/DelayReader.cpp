#include "DelayReader.h"

#include "VectorOperations.h"

#include <algorithm>
#include <cmath>

DelayReader::DelayReader (float rate) : positions (createSampleBuffer()), sampleRate (rate) {}

DelayReader::~DelayReader() { freeSampleBuffer (positions); }

void DelayReader::read (const float* delaysSeconds, float* out, const DelayBuffer& buffer, int n)
{
  if (n <= 0 || ! buffer.allocated)
    return;

  const int length = buffer.length;

  if (interpolation != cubic)
  {
    float* p = positions.data;
    for (int i = 0; i < n; ++i)
    {
      p[i] = (float) readPos - (clampedDelay (delaysSeconds[i], length, n) + (64.0f - (float) i));
      if (p[i] < 4.0f)
        p[i] += (float) length;
    }
    interpolateTable (p, buffer.data, (std::uint64_t) buffer.capacity, out, n);
  }
  else
  {
    const float* data = buffer.data;
    const int last = buffer.capacity - 1;

    for (int i = 0; i < n; ++i)
    {
      const float d = clampedDelay (delaysSeconds[i], length, n);
      // The clamp keeps d finite, so the integer conversion is the truncation.
      const int k = (int) d;
      const float f = d - (float) k;

      int p = readPos + i - k - 64;
      if (p < 4)
        p += length;

      // Whole-sample taps at p .. p - 3; only a clamped extreme reaches past
      // the stored samples, where the lookup holds the end value (data[0] below).
      float x0, x1, x2, x3;
      if (p >= 3 && p <= last)
      {
        x0 = data[p];
        x1 = data[p - 1];
        x2 = data[p - 2];
        x3 = data[p - 3];
      }
      else
      {
        x0 = data[std::clamp (p, 0, last)];
        x1 = data[std::clamp (p - 1, 0, last)];
        x2 = data[std::clamp (p - 2, 0, last)];
        x3 = data[std::clamp (p - 3, 0, last)];
      }

      // x1 + f·((x2 - x1) - (1 - f)/6 · ((x3 - x0 - 3(x2 - x1))·f + (2·x0 - 3·x1 + x3)))
      const float weight = f * -0.1666667f + 0.1666667f;
      const float step = x2 - x1;
      float sum = (x3 - x0 - 3.0f * step) * f;
      sum += 2.0f * x0 + x3 - 3.0f * x1;
      sum *= weight;
      out[i] = (step - sum) * f + x1;
    }
  }

  readPos = (readPos + n) % length;
}
