#pragma once

#include "TavrixReverbDSPKernel.h"

#include <cstdint>
#include <memory>
#include <vector>

/** A reverb kernel prepared the way the plug-in's processor prepares it
    (rate, smoothing length of 20 ms, channel count), rendering stereo signals
    in place in host blocks. For tools; allocates on construction only. */
class KernelSession
{
  public:
  KernelSession (double sampleRate, int channels);

  /** Sets a parameter at once, without a ramp. */
  void setImmediately (int index, float value);

  /** Renders left and right (equal lengths) in place in host blocks of blockSize samples. */
  void render (std::vector<float>& left, std::vector<float>& right, std::size_t blockSize);

  TavrixReverbDSPKernel& getKernel() { return *kernel; }

  private:
  std::unique_ptr<TavrixReverbDSPKernel> kernel;
  float* inputs[2] = {};
  float* outputs[2] = {};
};
