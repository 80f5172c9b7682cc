/*
 * Builds the reverb's parameter list. It first sizes an index table to every enum entry, then
 * registers each host parameter under its enum index with a name, a spec from ReverbParameterSpecs
 * and a default value. It adds the ducker meter last, as a display-only entry. getIndexList
 * returns the entries the list reports as acting inside the feedback loop.
 */
#include "TavrixReverbParameterList.h"

#include "ParameterUI.h"
#include "ReverbParameterSpecs.h"

TavrixReverbParameterList::TavrixReverbParameterList()
{
    // Every index below entryCount starts as an empty slot, so the table has a place for each enum
    // value before any entry is added.
    byIndex.assign (entryCount, nullptr);
    const ReverbParameterSpecs specs;

    // The order of these calls is the list's order everywhere else
    // (host parameters, rendering, randomisation).
    addParameter (inputGain, "InputGain", specs[23], 0.0f);
    addParameter (preDelay, "PreDelay", specs[24], 10.0f);
    addParameter (inputFilterFrequency, "InputFilterFrequency", specs[21], 400.0f);
    addParameter (inputFilterGain, "InputFilterGain", specs[19], 0.0f);
    addParameter (inputFilterType, "InputFilterType", specs[0], 0.0f);
    addParameter (reverbTime, "ReverbTime", specs[25], 3.2f);
    addParameter (roomSize, "RoomSize", specs[6], 50.0f);
    addParameter (hfDamp, "HFDamp", specs[26], 9000.0f);
    addParameter (effectDryWet, "EffectDryWet", specs[6], 50.0f);
    addParameter (freeze, "Freeze", specs[0], 0.0f);
    addParameter (freqShifterFrequency, "FreqShifterFrequency", specs[27], -100.0f);
    addParameter (freqShifterDryWet, "FreqShifterDryWet", specs[6], 0.0f);
    addParameter (sizeModulationRate, "SizeModulationRate", specs[28], 1.0f);
    addParameter (sizeModulationAmount, "SizeModulationAmount", specs[6], 25.0f);
    addParameter (duckingThreshold, "DuckingThreshold", specs[29], -10.0f);
    addParameter (duckingAttack, "DuckingAttack", specs[30], 20.0f);
    addParameter (duckingRelease, "DuckingRelease", specs[31], 100.0f);

    // The meter goes in as a display entry rather than through addParameter, so it takes no spec
    // and no default value.
    addDisplayEntry (new ParameterUI (duckerMeter, "DuckerMeter", 1));
}

std::vector<std::int64_t> TavrixReverbParameterList::getIndexList()
{
    return { reverbTime, hfDamp, freqShifterFrequency, freqShifterDryWet };
}
