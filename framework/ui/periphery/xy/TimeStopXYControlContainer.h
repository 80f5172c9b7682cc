#pragma once

#include "containers/XYControlContainer.h"
#include "periphery/xy/TimeStopXYControlView.h"

#include <string>

/** The time-stop pad for X, Y and a gate parameter. The gate is also
    listened to, so the pad redraws when the gate changes; listeners (any
    thread) only store numbers and flags. */
class TimeStopXYControlContainer : public XYControlContainer<TimeStopXYControlView>
{
public:
    TimeStopXYControlContainer (Parameter* xParameter, Parameter* yParameter, Parameter* gateParameter, std::string name);
    ~TimeStopXYControlContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;

private:
    juce::AudioProcessorValueTreeState* gateState = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStopXYControlContainer)
};
