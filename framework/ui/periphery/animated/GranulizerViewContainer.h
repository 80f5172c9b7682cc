#pragma once

#include "containers/UIContainer.h"
#include "periphery/animated/GrainsComponent.h"
#include "periphery/animated/GranulizerViewBackground.h"

#include <memory>
#include <string>

class ParameterUI;

/** Stacks the grains (animated at 30 frames per second) over the floor
    grid, below the caption, for a display-only parameter. Not polled and
    edits nothing; draws no separator ticks. Message thread only. */
class GranulizerViewContainer : public UIContainer
{
public:
    GranulizerViewContainer (ParameterUI* parameter, std::string name);
    ~GranulizerViewContainer() override;

    void attach (juce::AudioProcessorValueTreeState&) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

    std::unique_ptr<GranulizerViewBackground> background;
    std::unique_ptr<GrainsComponent> grains;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GranulizerViewContainer)
};
