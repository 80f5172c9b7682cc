#pragma once

#include "periphery/compressor/ThresholdDrag.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The display switches a band view reads from its host container. */
struct BandDisplayFlags
{
    bool active = false;
    bool shown = true;
    bool upperShown = true;
    bool lowerShown = true;
    bool subdued = false;
    bool ratioLinesShown = false;
};

/**
    One band of a multiband compressor: the upper and lower threshold lines
    with their shaded ranges, optional ratio lines, an input bar and a level
    marker. A vertical left drag moves the line under the mouse (within 3 dB)
    or, between the lines, both. Message thread only.
*/
class MultibandCompressorBandView : public UIView
{
public:
    /** displayFlags: the host container's switches (must outlive the view). */
    explicit MultibandCompressorBandView (const BandDisplayFlags& displayFlags);

    /** The view colour and the two range fills made from it. */
    void setViewColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    /** dB, written by the host container's refresh. */
    float markerLevel = -60.0f;
    float barLevel = -60.0f;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    juce::AudioParameterFloat* lowerParameter = nullptr;
    juce::AudioParameterFloat* upperParameter = nullptr;
    juce::AudioParameterFloat* lowerRatioParameter = nullptr;
    juce::AudioParameterFloat* upperRatioParameter = nullptr;
    float strongAlpha = 0.4f;
    float weakAlpha = 0.1f;
    juce::Colour barColour { 0xff54bd61 };
    juce::Colour barColourActive = juce::Colour (0xffeee2df).darker (0.4f);
    juce::Colour upperFill;
    juce::Colour lowerFill;
    const BandDisplayFlags& display;
    int maxRatioLines = 8;
    float range = 60.0f;
    ThresholdDrag thresholdDrag;
    bool hoverUpper = false;
    bool hoverLower = false;

    /** Grab distance around a threshold line, dB. */
    static constexpr float grabDistance = 3.0f;

private:
    void paintRange (juce::Graphics& g, bool upper);
    float levelAt (const juce::MouseEvent& event) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandCompressorBandView)
};
