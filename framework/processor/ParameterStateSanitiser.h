#pragma once

#include <juce_data_structures/juce_data_structures.h>

class ParameterList;

/** Builds the parameter state that reaches the parameter tree from a state that came from outside
    (host state, preset), using only what the parameters know:
    - the root has the tree's own type (a root spelled in another case is accepted as it) and keeps
      only the state format's two root properties, "PresetName" and "HasPresetBeenModified";
    - one "PARAM" child per parameter ID, in ascending ID order (the order the parameter tree
      creates its children in), holding the first value of that ID's "PARAM" children that reads
      as a finite number (PlistNumberText::parse), clamped into the parameter's range;
    - a parameter with no such value gets its default value.
    Every other child, attribute, nesting and repeated ID is dropped. Allocates: message thread. */
namespace ParameterStateSanitiser
{
juce::ValueTree sanitise (const juce::ValueTree& state, const juce::Identifier& stateType, const ParameterList& list);
} // namespace ParameterStateSanitiser
