#pragma once

#include "periphery/compressor/ThresholdDrag.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    A dynamics curve with an upper (compressing, slope 0.5) and a lower
    (expanding, slope 2) threshold, soft knees of 4 dB, and a level fill from
    one live value. A vertical left drag moves both thresholds together. The
    host container compares the drawn state with its sources on the editor's
    timer (pullSources). Message thread only.
*/
class DoubleCompressorWindow : public UIView
{
public:
    DoubleCompressorWindow();

    /** Updates every drawn copy that differs from its source (threshold
        parameters, live level); true when any differed. */
    bool pullSources();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    juce::AudioParameterFloat* upperParameter = nullptr;
    juce::AudioParameterFloat* lowerParameter = nullptr;
    float* liveLevel = nullptr;
    float upperThreshold = 0.0f;
    float upperSlope = 0.5f;
    float lowerThreshold = -60.0f;
    float lowerSlope = 2.0f;
    /** The host container's switch for the level fill; no fill while null. */
    const bool* meterShown = nullptr;
    float knee = 4.0f;
    float level = -60.0f;
    float range = 60.0f;
    ThresholdDrag thresholdDrag;

private:
    juce::Path makeCurve (float width, float height) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleCompressorWindow)
};
