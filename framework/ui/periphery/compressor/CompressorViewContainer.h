#pragma once

#include "containers/UIContainer.h"
#include "periphery/compressor/CompressorWindow.h"

#include <memory>
#include <string>

class Parameter;

/**
    Hosts a CompressorWindow fed by five live values of the kernel (threshold,
    slope, knee, level, make-up) published for the container's display-only
    parameter. Polled: every tick repaints the container and, when a live
    value changed, the window. Right clicks offer the display parameter only.
*/
class CompressorViewContainer : public UIContainer
{
public:
    /** display: the display-only parameter with the five live values;
        along and across: the parameters the window's drags edit (may be null). */
    CompressorViewContainer (ParameterBase* display, Parameter* along, Parameter* across, std::string name);
    ~CompressorViewContainer() override;

    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void refresh() override;

    std::unique_ptr<CompressorWindow> window;
    Parameter* alongParameter = nullptr;
    Parameter* acrossParameter = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompressorViewContainer)
};
