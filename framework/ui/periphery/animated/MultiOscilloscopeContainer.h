#pragma once

#include "containers/UIContainer.h"
#include "periphery/animated/MultiCurvesComponent.h"

#include <memory>
#include <string>

class ParameterUI;

/** Hosts the travelling curves for a display-only parameter; the curves
    animate on their own timer. Polled: `refresh` repaints once when the
    product sets repaintRequest. Edits nothing. Message thread only. */
class MultiOscilloscopeContainer : public UIContainer
{
public:
    MultiOscilloscopeContainer (ParameterUI* parameter, std::string name);
    ~MultiOscilloscopeContainer() override;

    void attach (juce::AudioProcessorValueTreeState&) override {}
    void refresh() override;
    void resized() override;

    std::unique_ptr<MultiCurvesComponent> view;
    bool repaintRequest = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiOscilloscopeContainer)
};
