#pragma once

#include "ParameterBase.h"

/** A display-only entry: no host parameter, no smoothing, no randomisation.
    It lives only in the list's by-index vector; the kernel publishes
    `outputValueCount` live values for it. */
class ParameterUI : public ParameterBase
{
public:
    ParameterUI (int entryIndex, std::string identifier, int liveValueCount = 1)
        : ParameterBase (entryIndex, std::move (identifier), liveValueCount)
    {
    }
};
