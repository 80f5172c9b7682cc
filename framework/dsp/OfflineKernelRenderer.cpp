/*
 * Prepares a filter kernel with host-like rate settings and renders whole vectors through it in
 * place, block by block. The constructor points the kernel's buses at two pointer arrays, which
 * render refills before each block.
 */
#include "OfflineKernelRenderer.h"

#include <algorithm>
#include <cmath>

OfflineKernelRenderer::OfflineKernelRenderer (FilterDSPKernel& kernelToDrive, double sampleRate, int channels)
    : kernel (kernelToDrive)
{
    kernel.channelCount = channels;
    kernel.sampleRate = sampleRate;
    kernel.nyquist = (float) sampleRate * 0.5f;
    kernel.inverseNyquist = 1.0f / kernel.nyquist;
    const auto ramp = smoothingLengthFor (sampleRate);
    kernel.rampSamples = ramp;

    if (kernel.parameterList != nullptr)
        kernel.parameterList->rampSamples = ramp;

    // Prepare runs after the rate and ramp fields are stored, so it sees them, and before the
    // buses are attached.
    kernel.prepare();
    kernel.inputBuses = { inputs };
    kernel.outputBuses = { outputs };
}

std::uint64_t OfflineKernelRenderer::smoothingLengthFor (double sampleRate)
{
    // As a float, 0.02 sits slightly below 0.02, so 48000 gives 959, not 960.
    return (std::uint64_t) std::floor ((double) (float) sampleRate * (double) 0.02f);
}

void OfflineKernelRenderer::setImmediately (int index, float value)
{
    kernel.setParameter (index, value, 0);

    if (auto* parameter = kernel.parameterList != nullptr ? kernel.parameterList->getParameter (index) : nullptr)
        if (auto* smoother = parameter->runtimeValue->smoother.get())
            smoother->snapToRawValue();
}

void OfflineKernelRenderer::setRamped (int index, float value) { kernel.setParameter (index, value, kernel.rampSamples.load()); }

void OfflineKernelRenderer::render (std::vector<float>& left, std::vector<float>& right, std::size_t blockSize)
{
    // A block size of 0 becomes 1, and the last block is shorter: 1000 samples at 256 give 256,
    // 256, 256 and 232.
    blockSize = std::clamp<std::size_t> (blockSize, 1, 4096);

    for (std::size_t start = 0; start < left.size(); start += blockSize)
    {
        inputs[0] = outputs[0] = left.data();
        // A right vector shorter than left is passed as null. Base pointers go in each time, with
        // start as the sample offset.
        inputs[1] = outputs[1] = right.size() >= left.size() ? right.data() : nullptr;
        kernel.process (std::min (blockSize, left.size() - start), start, 0);
    }
}
