#pragma once

#include "ParameterEdit.h"
#include "containers/UIContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

class Parameter;

/**
    A phaser's frequency display drawn by the container itself: a logarithmic
    grid from note 13 (about 17.3 Hz) to note 138 (about 23.7 kHz) inside a
    waisted outline, optional notch bands for two rows, and a white outline.
    A horizontal left drag sweeps a frequency parameter along the note scale
    (127 semitones per full width). It does not follow host changes and is
    not polled. Message thread only.
*/
class PhaserViewContainer : public UIContainer
{
public:
    /** swept: the frequency parameter the drag edits (may be null). */
    PhaserViewContainer (ParameterBase* p, Parameter* swept, std::string name);
    ~PhaserViewContainer() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;

    /** Horizontal position of a frequency as a fraction 0..1 of the width. */
    float positionOfFrequency (float frequency) const;

    juce::AudioProcessorValueTreeState* treeState = nullptr;
    int notchCount = 1;
    float bandWidth = 4.0f;
    /** Opacity of the band colours, 0..1. */
    float bandAlpha = 1.0f;
    /** Centre note (note scale) and depth in dB of each row; set by the owning product. */
    const float* centreNotes = nullptr;
    const float* depths = nullptr;
    juce::Path outline;
    ParameterEdit edit;
    int downX = 0;
    float startNote = 0.0f;
    Parameter* sweptDescription = nullptr;
    juce::RangedAudioParameter* sweptParameter = nullptr;
    int lowestNote = 13;
    int highestNote = 138;
    std::vector<int> majorLines { 100, 1000, 10000 };
    std::vector<int> minorLines { 20, 30, 40, 50, 60, 80, 90, 200, 300, 400, 500, 600, 800, 900, 2000, 3000, 4000, 5000, 6000, 8000, 9000, 20000 };

private:
    void buildOutline();
    void paintGrid (juce::Graphics& g, const std::vector<int>& frequencies, juce::Colour colour) const;
    void paintNotches (juce::Graphics& g) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaserViewContainer)
};
