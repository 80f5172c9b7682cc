#pragma once

#include "containers/UIContainer.h"
#include "periphery/compressor/MultibandCompressorBandView.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    One band of a multiband compressor: a lower and an upper threshold and,
    with four parameters, a lower and an upper ratio. It listens to them (any
    thread: the dirty flag only); its parent sets liveSource (two floats: the
    marker and the bar level) and calls `refresh` on the editor's tick, so the
    band itself is not polled. Right clicks offer both thresholds, lower first.
*/
class MultibandCompressorBandContainer : public UIContainer,
                                         public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** parameters: lower threshold, upper threshold, then optionally lower
        and upper ratio; missing or null entries leave those edits out. */
    MultibandCompressorBandContainer (std::vector<Parameter*> parameters, std::string name);
    ~MultibandCompressorBandContainer() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    /** Any thread: marks the view for repainting on the next tick. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    bool hasRatios = false;
    /** Two consecutive live floats of the kernel (marker, bar), or null. */
    float* liveSource = nullptr;
    BandDisplayFlags displayFlags;
    std::unique_ptr<MultibandCompressorBandView> view;
    Parameter* lowerThreshold = nullptr;
    Parameter* upperThreshold = nullptr;
    Parameter* lowerRatio = nullptr;
    Parameter* upperRatio = nullptr;
    std::atomic<bool> dirty { false };

private:
    std::vector<Parameter*> listenedParameters() const;

    juce::AudioProcessorValueTreeState* state = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandCompressorBandContainer)
};
