/*
 * Looks up what the compressor containers bind to: float parameters by their description's ID,
 * captioned editor entries, and the kernel's live-value array for a display parameter.
 */
#include "periphery/compressor/CompressorParameters.h"

#include "Parameter.h"
#include "containers/CaptionText.h"
#include "containers/LiveValueSource.h"

juce::AudioParameterFloat* CompressorParameters::findFloat (juce::AudioProcessorValueTreeState& state, const Parameter* description)
{
    if (description == nullptr)
        return nullptr;

    // The cast yields null when the ID names a parameter that is not a float.
    return dynamic_cast<juce::AudioParameterFloat*> (state.getParameter (description->parameterID));
}

std::vector<ControlEditorEntry> CompressorParameters::makeEntries (std::initializer_list<Parameter*> parameters)
{
    std::vector<ControlEditorEntry> entries;

    for (auto* parameter : parameters)
        if (parameter != nullptr)
            entries.emplace_back (juce::String (captionFromIdentifier (parameter->parameterID)), parameter);

    return entries;
}

float* CompressorParameters::findLiveValues (juce::AudioProcessorValueTreeState& state, const ParameterBase* display, int count)
{
    // count bounds the reads: the single compressor view asks for 5 values, the double view for 1.
    if (display == nullptr || display->outputValueCount < count)
        return nullptr;

    // The display parameter's index selects its block of live values.
    return LiveValueLink (state.processor).getLiveValues (display->index);
}
