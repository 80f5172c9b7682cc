#pragma once

#include "ParameterSpec.h"

#include <juce_core/juce_core.h>

class Parameter;

/** One row of the control editor: a parameter with its caption and, when
    hasCustomMapping is set, a display mapping that replaces the parameter's own. */
struct ControlEditorEntry
{
    /** An entry that shows the parameter's own mapping. */
    ControlEditorEntry (juce::String entryCaption, Parameter* entryParameter)
        : caption (std::move (entryCaption)), parameter (entryParameter)
    {
    }

    /** An entry with its own mapping; a null callback maps linearly between the range ends. */
    ControlEditorEntry (juce::String entryCaption,
                        Parameter* entryParameter,
                        float entryDefaultValue,
                        juce::String entryUnitText,
                        float entryRangeStart,
                        float entryRangeEnd,
                        ConversionCallback entryToNormalised,
                        ConversionCallback entryFromNormalised)
        : caption (std::move (entryCaption)),
          parameter (entryParameter),
          hasCustomMapping (true),
          defaultValue (entryDefaultValue),
          unitText (std::move (entryUnitText)),
          rangeStart (entryRangeStart),
          rangeEnd (entryRangeEnd),
          toNormalised (entryToNormalised),
          fromNormalised (entryFromNormalised)
    {
    }

    juce::String caption;
    /** Null for a display-only parameter; the editor ignores such entries. */
    Parameter* parameter = nullptr;
    bool hasCustomMapping = false;
    float defaultValue = 0.0f;
    juce::String unitText;
    float rangeStart = 0.0f;
    float rangeEnd = 0.0f;
    ConversionCallback toNormalised = nullptr;
    ConversionCallback fromNormalised = nullptr;
};
