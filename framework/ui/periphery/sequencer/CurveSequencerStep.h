#pragma once

#include "periphery/sequencer/CurveSequencerStepDelegate.h"
#include "periphery/sequencer/CurveSequencerStepFooter.h"
#include "views/ParameterBounds.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class Parameter;

/**
    One step of a curve sequencer: a level (0..1) drawn as a curve to the
    step's end level, shaped by an optional mode (0 flat, 1 line, 2 rise to
    the top, 3 fall from the top, 4 S-curve), a footer with the mode glyph,
    a level handle, a playhead and a flash overlay. It draws only; the grid
    laid over the steps takes the mouse.

    Threads: parameterChanged may run on any thread; it writes only the
    atomics level, mode and dirty, which the container's refresh consumes on
    the message thread. Everything else runs on the message thread.
*/
class CurveSequencerStep : public juce::Component,
                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** A step for the level description and, when the sequencer has modes, the mode description (or null). */
    CurveSequencerStep (int stepIndex, Parameter* levelDescription, Parameter* modeDescription);
    ~CurveSequencerStep() override;

    /** Binds the step to the state: finds its parameters, listens to them and
        takes their current values. Message thread, once. */
    void attach (juce::AudioProcessorValueTreeState& state);

    /** Any thread: stores the new level or mode and marks the step dirty. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Sets the mode of the step and its footer. */
    void setMode (int newMode);
    /** The level written to the level parameter for a normalised level c. */
    float levelToPlain (float normalised) const noexcept { return levelMinimum + (levelMaximum - levelMinimum) * normalised; }

    /** The curve's start and end levels after the mode rules. */
    std::pair<float, float> getCurveEnds() const noexcept;

    void paint (juce::Graphics&) override;
    void resized() override;

    float curveFraction = 0.88f;
    CurveSequencerStepDelegate* delegate = nullptr;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    std::unique_ptr<ParameterBounds> levelBounds;
    std::unique_ptr<ParameterBounds> modeBounds;
    juce::RangedAudioParameter* levelParameter = nullptr;
    juce::RangedAudioParameter* modeParameter = nullptr;
    std::unique_ptr<CurveSequencerStepFooter> footer;
    float floorLevel = 0.0f;
    std::atomic<float> level { 0.5f };
    float spread = 0.0f;
    float endLevel = 0.5f;
    float levelMinimum = 0.0f;
    float levelMaximum = 1.0f;
    std::atomic<int> mode { 0 };
    Parameter* levelDescription = nullptr;
    Parameter* modeDescription = nullptr;
    float playheadPosition = -1.0f;
    float playheadValue = -1.0f;
    std::atomic<bool> dirty { false };
    int index = 0;
    bool dimmed = false;
    juce::Colour colour { 0xff00b8f8 };
    bool flashing = false;
    juce::Rectangle<float> curveArea;
    int flashCount = 0;
    float flashAlpha = 0.0f;
    float flashLength = 10.0f;

private:
    void detach();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerStep)
};
