#pragma once

#include "containers/ControlEditorEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A control-editor entry together with the host parameter of the same ID. */
struct ControlEditorTarget
{
    juce::RangedAudioParameter* parameter = nullptr;
    ControlEditorEntry entry;
};
