#pragma once

#include "containers/UIContainer.h"
#include "periphery/sequencer/CurveSequencerGrid.h"
#include "periphery/sequencer/CurveSequencerStep.h"
#include "periphery/sequencer/CurveSequencerStepDelegate.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A row of 16 curve steps under one grid. With 32 parameters, step i edits
    level L[i] and mode L[i + 16] (each step then has a mode footer);
    otherwise step i edits level L[i] only. Each step's end level follows the
    level of its right neighbour. Steps alternate between the accent colour
    and a darker shade in groups, and a playhead connected by the owning
    product moves over them.

    Polled: refresh (message thread) consumes what the steps' parameter
    listeners stored, moves the playhead and runs flashes.
*/
class CurveSequencerContainer : public UIContainer,
                                public CurveSequencerStepDelegate
{
public:
    /** The first parameter followed by the extras; missing levels are null and then edit nothing. */
    CurveSequencerContainer (Parameter* firstParameter, std::vector<Parameter*> extraParameters, std::string name);
    ~CurveSequencerContainer() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    void stepValueChanged (int stepIndex, float level) override;

    /** Colours the steps in alternating groups of the accent and a darker shade. */
    void applyGroupColours();

    /** Position (step index plus fraction) and value of the playhead, set by the owning product; null for none. */
    const float* playheadSource = nullptr;
    float curveFraction = 1.0f;
    int stepCount = 16;
    float groupLength = 1.0f;
    std::unique_ptr<CurveSequencerGrid> grid;
    CurveSequencerStep* currentStep = nullptr;

private:
    void refreshPlayhead();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerContainer)
};
