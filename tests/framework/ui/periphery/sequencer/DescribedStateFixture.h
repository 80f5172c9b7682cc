#pragma once

#include "../../support/ControlTestFixture.h"
#include "SyntheticMouseEvents.h"

/** A parameter state over descriptions that a test chooses, with its own
    live-value processor and undo manager (the design metrics of ControlTest). */
class DescribedStateTest : public ControlTest
{
protected:
    explicit DescribedStateTest (ParameterDescriptions d)
        : descriptions (std::move (d)),
          describedState (liveProcessor, &describedUndo, "Parameters", descriptions.makeLayout())
    {
        describedState.copyState();
        describedUndo.clearUndoHistory();
    }

    Parameter* described (int index) const { return dynamic_cast<Parameter*> (descriptions.byIndex.at (index).get()); }

    /** The described parameters at indices 1 to count − 1: a cell's extras after parameter 0. */
    std::vector<Parameter*> extrasBelow (int count) const
    {
        std::vector<Parameter*> extras;

        for (int i = 1; i < count; ++i)
            extras.push_back (described (i));

        return extras;
    }

    float plainOf (const Parameter* p) const
    {
        auto* ranged = describedState.getParameter (p->parameterID);
        return ranged->convertFrom0to1 (ranged->getValue());
    }

    void setPlainOf (const Parameter* p, float value)
    {
        auto* ranged = describedState.getParameter (p->parameterID);
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
    }

    /** A left-button event with the given click count (for double-clicks). */
    static juce::MouseEvent clickEvent (juce::Component& component, juce::Point<float> position, int clicks, bool rightButton = false)
    {
        return makeMouseEvent (component, position, rightButton, clicks);
    }

    ParameterDescriptions descriptions;
    LiveValueProcessor liveProcessor;
    juce::UndoManager describedUndo;
    juce::AudioProcessorValueTreeState describedState;
};
