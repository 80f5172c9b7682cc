#pragma once

#include "containers/UIContainer.h"
#include "periphery/compressor/MultibandCompressorBandContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A row of three compressor bands, "LOW", "MID" and "HIGH", fed by the
    kernel's live values of the display-only parameter (two per band: marker
    and bar level). The extra parameters come band by band: two thresholds
    each, or, with exactly 12, two thresholds and two ratios each. Polled:
    each tick refreshes the bands. Message thread, except the bands' listeners.
*/
class MultibandCompressorContainer : public UIContainer
{
public:
    /** extras: 6 or 12 parameters band by band; with fewer, the missing ones
        are null (those edits are left out) rather than read past the list. */
    MultibandCompressorContainer (ParameterBase* display, std::vector<Parameter*> extras, std::string name);
    ~MultibandCompressorContainer() override;

    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    std::vector<std::unique_ptr<MultibandCompressorBandContainer>> bands;
    bool fourPerBand = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandCompressorContainer)
};
