/*
 * Rebuilds a state from outside using only the parameter list. It takes the first finite value per
 * known ID from the PARAM children and clamps it. It then writes a fresh tree with the two root
 * properties and one child per parameter in ascending ID order, with defaults filling any gaps.
 */
#include "ParameterStateSanitiser.h"

#include "Parameter.h"
#include "ParameterList.h"
#include "PlistNumberText.h"

#include <map>

namespace ParameterStateSanitiser
{
namespace
{
    const juce::Identifier parameterType ("PARAM");
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");
    const juce::Identifier rootProperties[] { "PresetName", "HasPresetBeenModified" };
} // namespace

juce::ValueTree sanitise (const juce::ValueTree& state, const juce::Identifier& stateType, const ParameterList& list)
{
    // Sorted by code point, as the tree orders its parameters; one entry per ID.
    std::map<std::string, const Parameter*> parameters;

    for (const auto* parameter : list.ordered)
        if (parameter != nullptr)
            parameters.emplace (parameter->parameterID, parameter);

    std::map<std::string, double> values;

    for (const auto& child : state)
    {
        if (! child.hasType (parameterType))
            continue;

        const auto* id = child.getPropertyPointer (idProperty);

        if (id == nullptr || ! id->isString())
            continue;

        const auto key = id->toString().toStdString();
        const auto parameter = parameters.find (key);

        // Only a stored value closes an ID, so a child whose value is not finite leaves that ID
        // open for a later child.
        if (parameter == parameters.end() || values.count (key) != 0)
            continue;

        if (const auto number = PlistNumberText::finiteNumber (child.getProperty (valueProperty)))
            values[key] = juce::jlimit ((double) parameter->second->min, (double) parameter->second->max, *number);
    }

    juce::ValueTree result (stateType);

    // Only these root properties survive, each stored as text.
    for (const auto& property : rootProperties)
        if (state.hasProperty (property))
            result.setProperty (property, state.getProperty (property).toString(), nullptr);

    // Walking the map rather than the input fixes the order and gives each listed parameter
    // exactly one child.
    for (const auto& [id, parameter] : parameters)
    {
        const auto value = values.find (id);
        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, juce::String (id), nullptr);
        child.setProperty (valueProperty, value != values.end() ? value->second : (double) parameter->defaultValue, nullptr);
        result.appendChild (child, nullptr);
    }

    return result;
}
} // namespace ParameterStateSanitiser
