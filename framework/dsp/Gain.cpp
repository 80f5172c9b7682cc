#include "Gain.h"

#include "IppStandIn.h"
#include "VectorOperations.h"

Gain::Gain() : work (createSampleBuffer()) {}

Gain::~Gain() { freeSampleBuffer (work); }

void Gain::process (float* buffer, std::uint64_t numSamples, const GainParameters* params)
{
  const auto n = (int) numSamples;

  if (! params->useBuffer || params->gainDbBuffer == nullptr)
  {
    ippsMulC_32f (buffer, offsetDecibelsToGain (params->gainDb + 100.0f), buffer, n);
    return;
  }

  // The offset form mirrors the scalar conversion, so both paths agree to float rounding.
  ippsAddC_32f (params->gainDbBuffer, 100.0f, work.data, n);
  ippsAddC_32f_I (-100.0f, work.data, n);
  ippsMulC_32f (work.data, 0.115129254758358f, work.data, n);
  vectorExp (work.data, work.data, n);
  ippsMul_32f (buffer, work.data, buffer, n);
}
