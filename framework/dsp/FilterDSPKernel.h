#pragma once

#include "MidiKernel.h"

#include <vector>

/** Base of effect kernels: a MidiKernel with MIDI switched off, plus one
    channel-pointer array per bus. The processor fills `inputBuses` and
    `outputBuses` before every process call; the arrays are borrowed. */
class FilterDSPKernel : public MidiKernel
{
public:
    FilterDSPKernel() = default;
    ~FilterDSPKernel() override = default;

    bool isMidiEnabled() override { return false; }

    std::vector<float**> inputBuses;
    std::vector<float**> outputBuses;
};
