#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/**
    The host gestures of one user edit, from a mouse press to its release, over
    any number of parameters (a drag across sequencer steps writes several):
    begin opens a new undo transaction, write opens a parameter's gesture the
    first time the edit writes it, end closes every open gesture. A gesture left
    open when the owner goes is closed then. Message thread only.
*/
class EditGestures
{
public:
    EditGestures() = default;
    ~EditGestures();

    /** Closes what is still open, then starts a new undo transaction on the state (when it has an undo manager). */
    void begin (juce::AudioProcessorValueTreeState* state);

    /** Writes a plain value (as writePlainValue), inside the parameter's gesture. Ignores a null parameter. */
    void write (juce::RangedAudioParameter* parameter, float plainValue);

    /** Closes every gesture this edit opened. */
    void end();

private:
    std::vector<juce::RangedAudioParameter*> open;

    JUCE_DECLARE_NON_COPYABLE (EditGestures)
};
