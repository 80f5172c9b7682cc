#pragma once

#include "ParameterSpec.h"

#include <vector>

/** The framework's 23 stock parameter specs (0-22). Built on the stack by a
    list constructor, copied into parameters and destroyed; allocates. */
struct CommonParameterSpecs
{
    CommonParameterSpecs();

    static constexpr int commonSpecCount = 23;

    /** The spec at a stock index; throws std::out_of_range for an unknown index. */
    const ParameterSpec& operator[] (int specIndex) const { return specs.at ((std::size_t) specIndex); }

    std::vector<ParameterSpec> specs;
};
