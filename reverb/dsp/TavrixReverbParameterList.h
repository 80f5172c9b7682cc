#pragma once

#include "ParameterList.h"

/** The reverb's 18 entries, addressed by these indices everywhere (kernel
    buffers, host parameters, editor controls). Built on the message thread. */
class TavrixReverbParameterList : public ParameterList
{
public:
    enum Index
    {
        inputGain = 0,
        inputFilterType = 1,
        inputFilterGain = 2,
        inputFilterFrequency = 3,
        preDelay = 4,
        roomSize = 5,
        sizeModulationRate = 6,
        sizeModulationAmount = 7,
        reverbTime = 8,
        hfDamp = 9,
        freeze = 10,
        freqShifterFrequency = 11,
        freqShifterDryWet = 12,
        duckingThreshold = 13,
        duckingAttack = 14,
        duckingRelease = 15,
        duckerMeter = 16,
        effectDryWet = 17,
        entryCount = 18
    };

    TavrixReverbParameterList();

    /** The parameters acting inside the feedback loop. */
    std::vector<std::int64_t> getIndexList() override;
};
