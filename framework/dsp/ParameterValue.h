#pragma once

#include "ParameterSmoother.h"

#include <atomic>
#include <memory>

/** The runtime value of a Parameter: a smoother, or a plain value for
    parameters that are not smoothed. Owned by its Parameter. */
struct ParameterValue
{
    ParameterValue (bool smoothed, bool roundsToInt)
        : smoother (smoothed ? std::make_unique<ParameterSmoother>() : nullptr), roundToInt (roundsToInt)
    {
    }

    /** Null when the parameter is not smoothed. */
    std::unique_ptr<ParameterSmoother> smoother;
    /** The value itself when there is no smoother; written from any thread. */
    std::atomic<float> plainValue { 0.0f };
    /** Every new target is taken to the nearest integer. */
    bool roundToInt;
};
