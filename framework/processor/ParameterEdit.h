#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/**
    One user edit of any number of parameters, from a mouse press to its
    release, a click, a typed value or the dice: the one way the editor and
    the processor change parameters for the user.

    begin opens one undo transaction and write opens one host gesture per
    parameter, the first time the edit writes it; end closes them. The
    parameter tree copies parameter values into its state (and so into the
    undo history) only on its own timer, so both ends copy them at once:
    whatever an earlier edit left pending goes into that edit's transaction,
    and this edit's values into its own, never split across two nor left to
    turn up later as a step of their own. An edit left open when its owner
    goes is ended then. Message thread only.
*/
class ParameterEdit
{
public:
    ParameterEdit() = default;
    ~ParameterEdit();

    /** Ends an edit still open, then opens a new one on the state (null: no undo history). */
    void begin (juce::AudioProcessorValueTreeState* state);

    /** Writes a plain value through the parameter's range (host notified), inside its
        gesture. A null parameter or a value that is not finite is ignored. */
    void write (juce::RangedAudioParameter* parameter, float plainValue);

    /** Closes every gesture this edit opened and records its values. */
    void end();

    bool isOpen() const noexcept { return open; }

    /** A whole edit of one parameter: begin, write, end. */
    static void writeOnce (juce::AudioProcessorValueTreeState* state, juce::RangedAudioParameter* parameter, float plainValue);

    /** Copies the values the tree has not yet taken into its state (and its undo history). */
    static void recordPendingValues (juce::AudioProcessorValueTreeState* state);

private:
    juce::AudioProcessorValueTreeState* state = nullptr;
    std::vector<juce::RangedAudioParameter*> gestures;
    bool open = false;

    JUCE_DECLARE_NON_COPYABLE (ParameterEdit)
};
