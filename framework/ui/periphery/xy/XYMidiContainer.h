#pragma once

#include "containers/OnOffContainer.h"
#include "containers/XYControlContainer.h"
#include "periphery/xy/XYMidiView.h"

#include <atomic>
#include <memory>
#include <string>

/**
    An XY pad that springs back to its centre on release unless its "HOLD"
    switch (bottom-right corner of the pad) is on; the switch follows the
    hold parameter. Without a hold parameter the pad has no switch and holds.

    Threads: parameterChanged (any thread) stores numbers and flags only; the
    hold state reaches the pad in refresh, on the message thread, because
    turning hold off writes both pad parameters.
*/
class XYMidiContainer : public XYControlContainer<XYMidiView>
{
public:
    XYMidiContainer (Parameter* xParameter, Parameter* yParameter, Parameter* holdParameter, std::string name);
    ~XYMidiContainer() override;

    void resized() override;
    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    std::unique_ptr<OnOffContainer> holdSwitch;

private:
    juce::AudioProcessorValueTreeState* holdState = nullptr;
    std::atomic<bool> holdPending { false };
    std::atomic<bool> pendingHold { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYMidiContainer)
};
