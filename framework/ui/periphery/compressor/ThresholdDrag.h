#pragma once

#include "ParameterEdit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/**
    A vertical drag of one or two decibel thresholds on the -60..0 dB scale,
    shared by the double compressor window and the multiband band view. The
    grabbed thresholds move by the drag distance from where they started; after
    every step the upper threshold stays at or above the lower one. Writes
    plain values through the parameters (host notified). Message thread.
*/
class ThresholdDrag
{
public:
    struct Grab
    {
        juce::AudioParameterFloat* parameter;
        float startNormalised;
    };

    /** Grabs the given thresholds (null entries are skipped) at a mouse-down of
        normalised height 1 − y / height, as one user edit on the state. */
    void begin (juce::AudioProcessorValueTreeState* state, float normalisedY, std::initializer_list<juce::AudioParameterFloat*> thresholds);

    /** Moves the grabbed thresholds to the new normalised height, then orders the pair. */
    void drag (float normalisedY, juce::AudioParameterFloat* upper, juce::AudioParameterFloat* lower);

    /** Ends the edit and releases the grabs. */
    void end();

    bool isDragging() const noexcept { return ! grabbed.empty(); }

    std::vector<Grab> grabbed;
    float downNormalisedY = 0.0f;
    ParameterEdit edit;
};
