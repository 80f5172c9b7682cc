#pragma once

#include "containers/RadioContainer.h"
#include "containers/UIContainer.h"
#include "periphery/envelope/SimpleCurveView.h"

#include <memory>
#include <string>

class Parameter;
class ParameterUI;

/**
    A curve-shape control for one amount parameter, optionally with input
    markers fed by a display parameter's live values and a mode selector
    that makes the curve bipolar.

    Threads: parameterChanged (any thread) only sets the view's flags;
    refresh (message thread, polled) reads the live values and repaints.
*/
class SimpleCurveContainer : public UIContainer,
                             public juce::AudioProcessorValueTreeState::Listener
{
public:
    SimpleCurveContainer (Parameter* amount, std::string name, ParameterUI* input, Parameter* mode);
    ~SimpleCurveContainer() override;

    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    std::unique_ptr<SimpleCurveView> view;
    std::unique_ptr<RadioContainer> modeSelector;
    ParameterUI* inputParameter = nullptr;

private:
    juce::AudioProcessorValueTreeState* state = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleCurveContainer)
};
