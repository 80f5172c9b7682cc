#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

class ParameterList;

/** Makes a parameter state that came from outside (host state, preset) safe to hand to the
    parameter tree:
    - the root gets the tree's own type (a root spelled in another case is accepted as it);
    - a value that is not a finite number is ignored: the parameter keeps its current value;
    - a value outside its parameter's range is clamped into it;
    - a parameter that the state lacks gets its default value.
    Other properties and children are kept as they are. Allocates: message thread. */
namespace ParameterStateSanitiser
{
using CurrentValue = std::function<float (int index)>;

juce::ValueTree sanitise (const juce::ValueTree& state, const juce::Identifier& stateType, const ParameterList& list, const CurrentValue& currentValue);
} // namespace ParameterStateSanitiser
