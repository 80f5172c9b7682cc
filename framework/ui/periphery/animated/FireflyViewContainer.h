#pragma once

#include "containers/LiveValueSource.h"
#include "containers/UIContainer.h"
#include "periphery/animated/FireflyWing.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ParameterUI;

/**
    A firefly of four wings that open and close with two time values the
    kernel publishes, and two readouts that name the pitch of two
    frequencies it publishes (live values 0 and 1: upper and lower wing
    times; 2 and 3: left and right frequencies, in Hz). Polled: `refresh`
    writes a readout only when its frequency changed and repaints only when
    a time or the colour choice changed; `paint` places the wings.
    Message thread only; the live values are read atomically.
*/
class FireflyViewContainer : public UIContainer
{
public:
    FireflyViewContainer (ParameterUI* parameter, std::string name);
    ~FireflyViewContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void refresh() override;
    /** Places the wings from the current times; draws nothing itself. */
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Set by the product; copied into the wings. */
    bool alternateColour = false;
    const float* frequencySource = nullptr;
    std::unique_ptr<juce::Label> leftLabel, rightLabel;
    std::vector<juce::Label*> labels;
    juce::Font font;
    const float* timeSource = nullptr;
    std::array<float, 2> times { 0.0f, 0.0f };
    std::array<float, 2> shownFrequencies { 0.0f, 0.0f };
    std::vector<std::unique_ptr<FireflyWing>> wings;
    bool shownAlternateColour = false;
    /** The way to the kernel's live values, taken from the state's processor in attach. */
    LiveValueLink liveValues;

private:
    /** Asks for the kernel's current live values (again on every refresh: the kernel may rebuild its vectors). */
    void connectLiveValues();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FireflyViewContainer)
};
