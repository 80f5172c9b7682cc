#pragma once

#include "ParameterEdit.h"
#include "periphery/sequencer/CurveSequencerStep.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/**
    The layer over a curve sequencer's steps: level grid lines with their
    labels, step separators and the outline, and all mouse input. A drag in
    the curve area sets the level of the step under the mouse (optionally
    snapped to the grid values); a click in the footer cycles the step's
    mode, a drag there copies the first step's mode to the others. Each
    press opens a new undo transaction, and every parameter the edit writes
    gets one host gesture, closed at the release. Message thread only.
*/
class CurveSequencerGrid : public juce::Component
{
public:
    struct GridValue
    {
        float value;
        juce::String text;
        bool unlabelledOffset;
        float alpha;
    };

    CurveSequencerGrid();
    ~CurveSequencerGrid() override;

    /** clamp (floor (x / width × stepCount), 0, stepCount − 1); the first step for a grid without width. */
    int stepIndexAt (float x) const noexcept;
    /** The level for a normalised height c, snapped to the nearest grid value while snapping is on. */
    float snapLevel (float c) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    float curveFraction = 0.88f;
    bool snapping = false;
    std::vector<CurveSequencerStep*> steps;
    float pivot = 1.0f;
    bool dimmed = false;
    int stepCount = 16;
    float scale = 1.0f;
    int downX = 0, downY = 0;
    bool inFooter = false;
    int downStep = -1;
    std::vector<GridValue> gridValues;
    bool sharedPath = false;
    std::vector<std::unique_ptr<juce::Label>> labels;
    juce::Font font;

private:
    /** The y of a grid value in the curve area of height A. */
    float gridLineY (float value, float curveHeight) const noexcept;
    CurveSequencerStep* stepAt (int stepIndex) const noexcept;

    ParameterEdit gestures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerGrid)
};
