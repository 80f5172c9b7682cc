#include "DryWet.h"

#include "IppStandIn.h"
#include "VectorOperations.h"

#include <initializer_list>

namespace TavrixDSP
{
DryWet::DryWet()
    : mix (createSampleBuffer()),
      dryGain (createSampleBuffer()),
      wetGain (createSampleBuffer()),
      exponent (createSampleBuffer (1.5f))
{
}

DryWet::~DryWet()
{
  for (auto* b : { &mix, &dryGain, &wetGain, &exponent })
    freeSampleBuffer (*b);
}

void DryWet::process (const float* dry, const float* wet, float* out, int n, const float* mixPercent)
{
  float* m = mix.data;
  float* d = dryGain.data;
  float* w = wetGain.data;

  ippsMulC_32f (mixPercent, 0.01f, m, n);
  ippsThreshold_32f_I (m, n, 0.0f, ippCmpLess);
  ippsThreshold_32f_I (m, n, 1.0f, ippCmpGreater);

  if (curved)
  {
    for (int i = 0; i < n; ++i)
    {
      w[i] = clampValue (2.0f * m[i], 0.0f, 1.0f);
      d[i] = clampValue (2.0f - 2.0f * m[i], 0.0f, 1.0f);
    }

    if (powered)
    {
      vectorPow (w, exponent.data, w, n);
      vectorPow (d, exponent.data, d, n);
    }
  }
  else
  {
    for (int i = 0; i < n; ++i)
    {
      w[i] = m[i];
      d[i] = 1.0f - m[i];
    }
  }

  ippsMul_32f (dry, d, d, n);
  ippsMul_32f (wet, w, w, n);
  ippsAdd_32f (d, w, out, n);
}
} // namespace TavrixDSP
