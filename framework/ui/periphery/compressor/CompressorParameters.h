#pragma once

#include "containers/ControlEditorEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class Parameter;
class ParameterBase;

/** Helpers the compressor containers share. Message thread. */
namespace CompressorParameters
{
/** The state's float parameter with the description's ID; null when either is missing. */
juce::AudioParameterFloat* findFloat (juce::AudioProcessorValueTreeState& state, const Parameter* description);

/** One control-editor entry per non-null parameter, captioned from its ID, in the given order. */
std::vector<ControlEditorEntry> makeEntries (std::initializer_list<Parameter*> parameters);

/** The kernel's live values of a display parameter, or null when it declares
    fewer than `count` of them (reading past them would leave the kernel's array). */
float* findLiveValues (juce::AudioProcessorValueTreeState& state, const ParameterBase* display, int count);
} // namespace CompressorParameters
