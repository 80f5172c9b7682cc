#pragma once

#include "containers/UIContainer.h"
#include "periphery/compressor/DoubleCompressorWindow.h"

#include <memory>
#include <string>

class Parameter;

/**
    Hosts a DoubleCompressorWindow: an upper and a lower threshold parameter
    and one live level of the kernel published for the display-only parameter.
    Polled: each tick compares the window's drawn state with its sources and
    repaints only on a change. Right clicks offer both thresholds, upper first.
*/
class DoubleCompressorViewContainer : public UIContainer
{
public:
    DoubleCompressorViewContainer (ParameterBase* display, Parameter* upper, Parameter* lower, std::string name);
    ~DoubleCompressorViewContainer() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    float* liveLevel = nullptr;
    std::unique_ptr<DoubleCompressorWindow> window;
    /** The window's level fill switch. */
    bool meterShown = true;
    Parameter* upperParameter = nullptr;
    Parameter* lowerParameter = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleCompressorViewContainer)
};
