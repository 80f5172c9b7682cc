#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Writes a plain value to a host parameter of any kind (float, int or
    bool) through its range and notifies the host. Non-finite values are
    ignored. Message thread; the parameter's listeners run synchronously. */
void writePlainValue (juce::RangedAudioParameter* parameter, float plainValue);

/** The parameter's current plain value, or 0 without a parameter. */
float readPlainValue (const juce::RangedAudioParameter* parameter);

/** Opens a new undo transaction when the state has an undo manager, so that
    the following edit is one undo step. */
void beginUndoTransaction (juce::AudioProcessorValueTreeState* state);

/** One complete user edit of a parameter: a new undo transaction, the host
    told a gesture begins, the plain value written, the gesture ended. */
void writeUserEdit (juce::AudioProcessorValueTreeState* state, juce::RangedAudioParameter* parameter, float plainValue);
