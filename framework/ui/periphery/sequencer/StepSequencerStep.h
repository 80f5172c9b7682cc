#pragma once

#include "ParameterEdit.h"
#include "containers/UIContainer.h"

#include <atomic>

class Parameter;

/**
    One step of a step sequencer: its parameter's level as a bar, a click
    that toggles between the range's start and end, and a vertical drag that
    follows the mouse. Each press opens a new undo transaction; the host sees
    one gesture from the press to the release.

    Threads: parameterChanged may run on any thread and only sets an atomic
    flag; refresh (message thread, called by the owning sequencer) repaints.
*/
class StepSequencerStep : public UIContainer,
                          public juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit StepSequencerStep (Parameter* parameter);
    ~StepSequencerStep() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void refresh() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The parameter's value snapped to its range and normalised to 0..1; 0 without a parameter. */
    float getNormalisedLevel() const;

    juce::AudioProcessorValueTreeState* treeState = nullptr;
    juce::RangedAudioParameter* rangedParameter = nullptr;
    juce::Colour colour { 0xff00b8f8 };
    bool dragged = false;
    bool wasOn = true;
    bool flashing = false;
    int flashCount = 0;
    float flashAlpha = 0.0f;
    float flashLength = 10.0f;
    std::atomic<bool> changed { false };

private:
    /** Writes the plain value of a normalised level (clamped to 0..1, snapped). */
    void writeNormalised (float normalised);

    int downY = 0;
    ParameterEdit gestures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSequencerStep)
};
