#pragma once

#include "../../support/ControlTestFixture.h"

/** A parameter state that also holds frequency pairs and filter pairs: a low
    and a high edge, filter A (frequency, gain, resonance, switch), filter B
    (frequency, gain, switch) and a three-way choice, each with a live-value
    slot of the fixture's processor. */
class FrequencyPairTest : public ControlTest
{
protected:
    static ParameterDescriptions makePairs()
    {
        ParameterDescriptions d;
        d.add (4, "LowEdge", 20.0f, 20000.0f, 8, 100.0f);
        d.add (6, "HighEdge", 20.0f, 20000.0f, 8, 5000.0f);
        d.add (7, "LowPassFrequency", 20.0f, 20000.0f, 8, 8000.0f);
        d.add (8, "LowPassGain", -24.0f, 24.0f, 10, 0.0f);
        d.add (9, "LowPassRes", -24.0f, 24.0f, 10, 0.0f);
        d.add (13, "LowPassOn", 0.0f, 1.0f, 2, 1.0f);
        d.add (14, "HighPassFrequency", 20.0f, 20000.0f, 8, 200.0f);
        d.add (15, "HighPassGain", -24.0f, 24.0f, 10, 0.0f);
        d.add (17, "HighPassOn", 0.0f, 1.0f, 2, 1.0f);
        d.add (21, "Shape", 0.0f, 2.0f, 1, 0.0f);
        return d;
    }

    FrequencyPairTest()
        : pairs (makePairs()),
          pairState (pairProcessor, &pairUndoManager, "Parameters", pairs.makeLayout())
    {
        pairState.copyState();
        pairUndoManager.clearUndoHistory();
    }

    Parameter* pair (int index) const { return dynamic_cast<Parameter*> (pairs.byIndex.at (index).get()); }

    float pairValue (int index) const
    {
        auto* ranged = pairState.getParameter (pair (index)->parameterID);
        return ranged->convertFrom0to1 (ranged->getValue());
    }

    void setPairValue (int index, float value)
    {
        auto* ranged = pairState.getParameter (pair (index)->parameterID);
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
    }

    /** Undo steps recorded so far (the state's tree takes the values first); undoes them all. */
    int undoSteps()
    {
        pairState.copyState();
        int steps = 0;

        while (pairUndoManager.canUndo() && pairUndoManager.undo())
            ++steps;

        return steps;
    }

    static constexpr int lowEdge = 4, highEdge = 6;
    static constexpr int lowPassFrequency = 7, lowPassGain = 8, lowPassRes = 9, lowPassOn = 13;
    static constexpr int highPassFrequency = 14, highPassGain = 15, highPassOn = 17;
    static constexpr int shape = 21;

    ParameterDescriptions pairs;
    LiveValueProcessor pairProcessor;
    juce::UndoManager pairUndoManager;
    juce::AudioProcessorValueTreeState pairState;
};
