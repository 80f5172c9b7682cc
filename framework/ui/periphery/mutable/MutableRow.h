#pragma once

#include "ParameterSpec.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

class UIContainer;

/** One row of a mutable container: one of its child controls and the
    row's share of the height. */
struct MutableRow
{
    UIContainer* component = nullptr;
    std::int32_t weight = 1;
};

/** How a row shows its parameter's value: the display range, optional
    mapping callbacks, the unit text and a row to dim while the parameter is 0. */
struct MutableValueDisplay
{
    float defaultValue = 0.0f;
    float rangeStart = 0.0f;
    float rangeEnd = 1.0f;
    juce::String unitText;
    ConversionCallback fromNormalised = nullptr;
    ConversionCallback toNormalised = nullptr;
    /** Row dimmed while this row's parameter holds exactly 0; −1 for none. */
    std::int32_t linkedRow = -1;
};

/** A row's caption in the control editor and its value display (not owned). */
struct MutableRowDescriptor
{
    std::string name;
    MutableValueDisplay* display = nullptr;
};
