/*
 * Builds the stock spec list in a fixed order, so each entry's position in `specs` is its stock
 * index. Several specs come in pairs whose second entry only adds noSmoothing.
 */
#include "CommonParameterSpecs.h"

#include "ParameterConversions.h"

CommonParameterSpecs::CommonParameterSpecs()
{
    using namespace ParameterUnit;
    constexpr int noSmoothing = ParameterFlag::noSmoothing;

    // There are 23 entries, indexes 0-22, to match commonSpecCount. Inserting or reordering one
    // shifts every later stock index. Entry 18 (20-20000 Hz) is flagged linearFrequency, so
    // setParameter clamps it in Hz. Entry 21 has no such flag, so it is smoothed in the
    // frequencyToNote domain.
    specs = {
        makeParameterSpec (0.0f, 1.0f, toggle),
        makeParameterSpec (0.0f, 1.0f, toggle, { noSmoothing }),
        makeParameterSpec (0.0f, 1.0f, plain),
        makeParameterSpec (0.0f, 1.0f, plain, { noSmoothing }),
        makeParameterSpec (-1.0f, 1.0f, plain),
        makeParameterSpec (-1.0f, 1.0f, plain, { noSmoothing }),
        makeParameterSpec (0.0f, 100.0f, percent),
        makeParameterSpec (0.0f, 100.0f, percent, { noSmoothing }),
        makeParameterSpec (-100.0f, 100.0f, percent),
        makeParameterSpec (0.0f, 100.0f, percent, {}, nullptr, nullptr, 0.01f),
        makeParameterSpec (-100.0f, 100.0f, percent, {}, nullptr, nullptr, 0.01f),
        makeParameterSpec (-100.0f, 100.0f, percent, { noSmoothing }),
        makeParameterSpec (-0.5f, 0.5f, plain),
        makeParameterSpec (-2.0f, 2.0f, integer),
        makeParameterSpec (-12.0f, 12.0f, integer),
        makeParameterSpec (-50.0f, 50.0f, percent),
        makeParameterSpec (0.01f, 0.99f, plain),
        makeParameterSpec (-180.0f, 180.0f, degrees),
        makeParameterSpec (20.0f, 20000.0f, frequency, { ParameterFlag::linearFrequency }, cubicFromNormalised, cubicToNormalised),
        makeParameterSpec (-24.0f, 24.0f, decibels, { ParameterFlag::filterControl }),
        makeParameterSpec (0.0625f, 40.0f, rate, {}, cubicFromNormalised, cubicToNormalised),
        makeParameterSpec (20.0f, 20000.0f, frequency, { ParameterFlag::filterControl }, logFrequencyFromNormalised, logFrequencyToNormalised),
        makeParameterSpec (0.0f, 16000.0f, milliseconds, {}, cubicFromNormalised, cubicToNormalised),
    };
}
