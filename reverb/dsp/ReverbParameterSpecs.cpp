/*
 * Adds the reverb's own parameter specs after the stock ones the base class supplies. The order of
 * the pushes below sets each spec's index, so moving one renumbers every spec after it.
 */
#include "ReverbParameterSpecs.h"

#include "ParameterConversions.h"

// Allocates on each push. Each spec gives its minimum, maximum and unit, with any flags and a pair
// of normalised-value mapping functions.
ReverbParameterSpecs::ReverbParameterSpecs()
{
    using namespace ParameterUnit;

    specs.push_back (makeParameterSpec (-30.0f, 12.0f, decibels));
    specs.push_back (makeParameterSpec (0.0f, 200.0f, milliseconds, {}, cubicFromNormalised, cubicToNormalised));
    specs.push_back (makeParameterSpec (0.2f, 30.0f, seconds, {}, cubicFromNormalised, cubicToNormalised));
    specs.push_back (makeParameterSpec (800.0f, 18000.0f, frequency, { ParameterFlag::linearFrequency }, cubicFromNormalised, cubicToNormalised));
    specs.push_back (makeParameterSpec (-100.0f, 100.0f, plainOneDecimal, {}, bipolarCubicFromNormalised, bipolarCubicToNormalised));
    specs.push_back (makeParameterSpec (0.5f, 12.5f, rate));
    specs.push_back (makeParameterSpec (-90.0f, 0.0f, decibels));
    specs.push_back (makeParameterSpec (1.0f, 200.0f, milliseconds));
    specs.push_back (makeParameterSpec (10.0f, 1000.0f, milliseconds));
}
