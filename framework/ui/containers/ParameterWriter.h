#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The parameter's current plain value, or 0 without a parameter. Writes are
    user edits and go through ParameterEdit. */
float readPlainValue (const juce::RangedAudioParameter* parameter);
