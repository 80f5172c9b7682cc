#pragma once

#include "DelayGroup.h"
#include "DelayLine.h"

namespace TavrixDSP
{
/**
    The network's first stage: three delay lines in sum-and-difference stages
    build a dense sum signal, and a fourth line delays the running difference
    signal. Runs on one channel. prepare allocates; process allocates nothing.
*/
class EarlyReflections : public DelayGroup<DelayLine>
{
public:
    EarlyReflections();
    ~EarlyReflections() override;

    enum Mode
    {
        sumAndDifference = 0,
        delayDifference = 1
    };

    void prepare (int newNumChannels, double newSampleRate) override;
    /** The stage keeps its contents across resets. */
    void reset() override {}

    /** Mode 0: the stages on buffer, with `difference` starting as a copy of it.
        Mode 1: buffer = the current `difference` delayed through the last line. n <= 64. */
    void process (float* buffer, int n, int mode);

    /** The stages on x with `difference` already holding the second input (stereo use). */
    void runStages (float* x, int n);

    float* difference = nullptr;
};
} // namespace TavrixDSP
