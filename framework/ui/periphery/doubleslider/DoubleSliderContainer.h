#pragma once

#include "containers/UIContainer.h"
#include "periphery/doubleslider/DoubleSliderView.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A low and a high frequency edge edited with one two-thumb view. It
    listens to both parameters (any thread: the view's positions and dirty
    flag only) and is polled, so `refresh` repaints the view on the message
    thread only after a change. A right click offers both edges to the
    control editor, low first. The view keeps its own region colours: the
    accent colour does not reach it.
*/
class DoubleSliderContainer : public UIContainer,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** values: the region colours below, inside and above the band, as ARGB bit patterns. */
    DoubleSliderContainer (Parameter* low, Parameter* high, std::string name, std::vector<float> values);
    ~DoubleSliderContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    /** Any thread: moves the matching edge and marks the view dirty. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;

    std::unique_ptr<DoubleSliderView> view;

private:
    juce::AudioProcessorValueTreeState* state = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleSliderContainer)
};
