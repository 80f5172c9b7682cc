#pragma once

#include "FilterDSPKernel.h"

#include <cstdint>
#include <vector>

/** Drives an effect kernel outside a host (tools, tests): stores the sample
    rate, the 20 ms smoothing length and the channel count the way the plug-in's
    processor does, prepares the kernel, and renders signals in place in host
    blocks through bus 0. Construction prepares (allocates); render allocates
    nothing. One thread at a time. */
class OfflineKernelRenderer
{
public:
    OfflineKernelRenderer (FilterDSPKernel& kernelToDrive, double sampleRate, int channels);

    /** floor(rate × 0.02) with both factors in single precision, multiplied in double. */
    static std::uint64_t smoothingLengthFor (double sampleRate);

    /** Sets a parameter at once, without a ramp, as if it had held the value all along. */
    void setImmediately (int index, float value);

    /** Sets a parameter the way a host change does: ramping over the smoothing length. */
    void setRamped (int index, float value);

    /** Renders left (and right, unless empty or prepared mono) in place, in host
        blocks of blockSize samples (at most 4096). */
    void render (std::vector<float>& left, std::vector<float>& right, std::size_t blockSize);

private:
    FilterDSPKernel& kernel;
    float* inputs[2] = {};
    float* outputs[2] = {};
};
