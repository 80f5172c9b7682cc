#pragma once

/** Told by the curve sequencer's refresh when a step's level has been taken
    in, so the step to its left can meet it. Message thread only. */
class CurveSequencerStepDelegate
{
public:
    virtual ~CurveSequencerStepDelegate() = default;
    virtual void stepValueChanged (int stepIndex, float level) = 0;
};
