/*
 * Builds a ParameterSpec from a range, a unit, a list of flag values and an optional conversion
 * pair. Choice lists, links and text callback keep their defaults.
 */
#include "ParameterSpec.h"

int combineParameterFlags (const std::vector<int>& flagValues)
{
    int flags = 0;

    // An empty list gives 0; {2, 16} gives 18.
    for (const int flag : flagValues)
        flags |= flag;

    return flags;
}

ParameterSpec makeParameterSpec (float min,
                                 float max,
                                 int unit,
                                 const std::vector<int>& flagValues,
                                 ConversionCallback fromNormalised,
                                 ConversionCallback toNormalised,
                                 float skew)
{
    ParameterSpec spec;
    spec.min = min;
    spec.max = max;
    spec.unit = unit;
    spec.flags = combineParameterFlags (flagValues);
    spec.skew = skew;
    spec.fromNormalised = fromNormalised;
    spec.toNormalised = toNormalised;
    return spec;
}
