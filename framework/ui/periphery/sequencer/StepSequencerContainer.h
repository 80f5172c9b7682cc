#pragma once

#include "containers/UIContainer.h"
#include "periphery/sequencer/StepSequencerStep.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A row of step-sequencer steps, one per parameter (the first parameter
    followed by the extras), in 16 slots of equal width. The steps take the
    clicks; the container only lays them out and, polled, refreshes them on
    the editor's timer. Message thread only.
*/
class StepSequencerContainer : public UIContainer
{
public:
    StepSequencerContainer (Parameter* firstParameter, std::vector<Parameter*> extraParameters, std::string name);
    ~StepSequencerContainer() override;

    void mouseDown (const juce::MouseEvent&) override {}
    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void refresh() override;

    std::vector<std::unique_ptr<StepSequencerStep>> steps;
    int visibleSteps = 16;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSequencerContainer)
};
