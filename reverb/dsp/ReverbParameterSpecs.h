#pragma once

#include "CommonParameterSpecs.h"

/** The 23 stock specs followed by the reverb's nine (23-31). Built on the stack
    by the reverb's parameter list and destroyed after copying; allocates. */
struct ReverbParameterSpecs : CommonParameterSpecs
{
    ReverbParameterSpecs();

    static constexpr int reverbSpecCount = 32;
};
