#include "CustomReverb.h"

#include "IppStandIn.h"
#include "ReverbGeometry.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TavrixDSP
{
CustomReverb::CustomReverb (float maxLineDelayMs)
    : Reverb (maxLineDelayMs),
      work (createSampleBuffer()),
      shiftMix (createSampleBuffer())
{
    curvedMixer.curved = true;
    linearMixer.curved = false;

    for (auto& b : shifted)
        b = createSampleBuffer();
}

CustomReverb::~CustomReverb()
{
    freeSampleBuffer (work);
    freeSampleBuffer (shiftMix);
    for (auto& b : shifted)
        freeSampleBuffer (b);
}

void CustomReverb::prepare (int newNumChannels, double newSampleRate)
{
    Reverb::prepare (newNumChannels, newSampleRate);
    shifter.prepare (4, newSampleRate);
    curvedMixer.prepare (4, newSampleRate);
    linearMixer.prepare (4, newSampleRate);
}

void CustomReverb::reset()
{
    Reverb::reset();
    shifter.reset();
}

void CustomReverb::clearRunaway (float* x, int n)
{
    // Runaway or non-finite samples would be flushed below anyway; clearing
    // them first keeps them out of the shifter's filter memory for good.
    for (int i = 0; i < n; ++i)
        x[i] = std::abs (x[i]) < 1.0e15f ? x[i] : 0.0f;
}

bool CustomReverb::unshifted (int n) const
{
    int quiet = 0; // counted rather than stopped at the first miss, so the compiler vectorises it
    for (int i = 0; i < n; ++i)
        quiet += shiftMix.data[i] <= 0.0f;
    return quiet == n;
}

void CustomReverb::writeLines (float* const (&blocks)[4], int n)
{
    if (n > (int) shifted[0].size)
    {
        Reverb::writeLines (blocks, n);
        return;
    }

    // The lines are independent: the same steps as writeLine, line by line,
    // with the four shifters' all-pass recursions side by side.
    for (auto* x : blocks)
        clearRunaway (x, n);

    if (unshifted (n))
        shifter.advanceFour ({ blocks[0], blocks[1], blocks[2], blocks[3] }, n, &shiftHz);
    else
    {
        for (int k = 0; k < 4; ++k)
            std::memcpy (shifted[k].data, blocks[k], (size_t) n * sizeof (float));

        shifter.processFour ({ shifted[0].data, shifted[1].data, shifted[2].data, shifted[3].data }, n, &shiftHz);

        for (int k = 0; k < 4; ++k)
            blendShifted (blocks[k], shifted[k].data, n);
    }

    for (std::uint64_t k = 0; k < 4; ++k)
        flushAndWrite (k, blocks[k], n);
}

void CustomReverb::writeLine (std::uint64_t line, float* x, int n)
{
    clearRunaway (x, n);

    // Without any shifter share both blends give x back unchanged: only the
    // shifter's phase and memory need to move on, which saves the oscillator,
    // the curves and the saturation on every line write.
    if (unshifted (n))
    {
        shifter.advance (x, (std::uint64_t) n, line, &shiftHz);
    }
    else
    {
        std::memcpy (work.data, x, (size_t) n * sizeof (float));
        shifter.process (work.data, (std::uint64_t) n, line, &shiftHz);
        blendShifted (x, work.data, n);
    }

    flushAndWrite (line, x, n);
}

void CustomReverb::blendShifted (float* x, float* shiftedBlock, int n)
{
    curvedMixer.process (x, shiftedBlock, shiftedBlock, n, shiftMix.data);

    const auto drive = (float) shifterDrive ((double) shiftMix.data[0] / 100.0);
    ippsMulC_32f (shiftedBlock, drive, shiftedBlock, n);
    vectorTanh (shiftedBlock, shiftedBlock, n);
    ippsMulC_32f (shiftedBlock, saturationOutputGain, shiftedBlock, n);

    linearMixer.process (x, shiftedBlock, x, n, shiftMix.data);
}

void CustomReverb::flushAndWrite (std::uint64_t line, float* x, int n)
{
    // flushTiny's rule, written so that the compiler vectorises it.
    for (int i = 0; i < n; ++i)
    {
        const float a = std::fabs (x[i]);
        x[i] = (a > 1e-15f) & (a < 1e15f) ? x[i] : 0.0f;
    }

    Reverb::writeLine (line, x, n);
}
} // namespace TavrixDSP
