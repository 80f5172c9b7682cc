#include "ParameterStateSanitiser.h"

#include "Parameter.h"
#include "ParameterList.h"

#include <cmath>

namespace ParameterStateSanitiser
{
namespace
{
    const juce::Identifier parameterType ("PARAM");
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");

    bool parseFiniteNumber (const juce::var& value, double& result)
    {
        if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        {
            result = (double) value;
            return std::isfinite (result);
        }

        const auto text = value.toString().trim();

        if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE") || ! text.containsAnyOf ("0123456789"))
            return false;

        result = text.getDoubleValue();
        return std::isfinite (result);
    }
} // namespace

juce::ValueTree sanitise (const juce::ValueTree& state, const juce::Identifier& stateType, const ParameterList& list, const CurrentValue& currentValue)
{
    juce::ValueTree result (stateType);
    result.copyPropertiesFrom (state, nullptr);

    for (const auto& child : state)
        result.appendChild (child.createCopy(), nullptr);

    for (auto* parameter : list.ordered)
    {
        const auto id = juce::String (parameter->parameterID);
        auto child = result.getChildWithProperty (idProperty, id);

        if (! child.isValid())
        {
            child = juce::ValueTree (parameterType);
            child.setProperty (idProperty, id, nullptr);
            child.setProperty (valueProperty, parameter->defaultValue, nullptr);
            result.appendChild (child, nullptr);
            continue;
        }

        double value = 0.0;

        if (! parseFiniteNumber (child.getProperty (valueProperty), value))
            child.setProperty (valueProperty, currentValue (parameter->index), nullptr);
        else if (value < parameter->min || value > parameter->max)
            child.setProperty (valueProperty, juce::jlimit ((double) parameter->min, (double) parameter->max, value), nullptr);
    }

    return result;
}
} // namespace ParameterStateSanitiser
