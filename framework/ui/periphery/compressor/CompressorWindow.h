#pragma once

#include "ParameterEdit.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

/**
    One compressor transfer curve with a soft knee, make-up offset and an
    input-level fill, on a 60 dB grid with the dashed unity diagonal. A left
    drag along the diagonal edits one parameter, a drag across it another;
    both are written at every drag step. The host container polls the five
    live values (pullLiveValues) on the editor's timer. Message thread only.
*/
class CompressorWindow : public UIView
{
public:
    CompressorWindow();

    /** Copies the live values that differ from the drawn ones (NaN counts as
        different); true when any changed. False without live values. */
    bool pullLiveValues();
    bool hasLiveValues() const noexcept { return liveThreshold != nullptr; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    /** Five consecutive live values of the kernel, or all null. */
    float* liveThreshold = nullptr;
    float* liveSlope = nullptr;
    float* liveKnee = nullptr;
    float* liveLevel = nullptr;
    float* liveMakeUp = nullptr;
    juce::AudioParameterFloat* alongParameter = nullptr;
    juce::AudioParameterFloat* acrossParameter = nullptr;
    /** Drawn copies: threshold and knee in dB, slope in output dB per input dB
        above the threshold, level in the meter scale, make-up in dB. */
    float threshold = 0.0f;
    float slope = 1.0f;
    float knee = 0.0f;
    float level = 0.0f;
    float makeUp = 0.0f;
    ParameterEdit edit;
    int downX = 0;
    int downY = 0;
    float alongStart = 0.0f;
    float acrossStart = 0.0f;

private:
    juce::Path makeCurve (float width, float height) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressorWindow)
};
