#pragma once

#include "ProcessBlock.h"
#include "SampleBuffer.h"

/**
    Sliding-window peak level per channel (two channels at most). `level` holds
    the published reading in decibels, offset by +100 and floored at 0 when
    `addOffset` is set. The constructor allocates; process allocates nothing.
    `level` is a plain float that a display may poll from another thread.
*/
class PeakMeter : public MultiChannelProcessBlock<ProcessBlockParameters>
{
  public:
  PeakMeter();
  ~PeakMeter() override;

  void process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const ProcessBlockParameters* params) override;

  static constexpr int maxChannels = 2;

  std::uint64_t windowLength = 1024;
  SampleBuffer window[maxChannels];
  float level[maxChannels] = { -120.0f, -120.0f };
  bool addOffset = true;
};
