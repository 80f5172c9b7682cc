#pragma once

#include "containers/SwitchContainerBase.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    One on/off toggle for a parameter. It follows the parameter through a
    state listener: parameterChanged (any thread) stores the switch state and
    a pending flag, and `refresh` (message thread, polled) shows it without
    notification. A click writes 1 or 0 as one undo step and one host gesture.
*/
class OnOffContainer : public SwitchContainerBase
{
public:
    OnOffContainer (Parameter* parameter, std::string name, std::vector<std::string> strings);
    ~OnOffContainer() override;

    void refresh() override;
    /** Flips the switch and writes the parameter (message thread). */
    virtual void toggle();

    /** Any thread: stores the new switch state for the next refresh. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void resized() override;

    std::unique_ptr<juce::ToggleButton> button;
    std::atomic<bool> pending { false };
    std::atomic<bool> isOn { false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnOffContainer)
};

/** A toggle that owns one bit of an integer parameter: on when the bit is
    set; a click sets or clears only that bit. */
class BitFlagsContainer : public OnOffContainer
{
public:
    BitFlagsContainer (Parameter* parameter, std::string name, std::vector<std::string> strings, int bitValueToUse);
    ~BitFlagsContainer() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void toggle() override;

    /** 2 to the power of the bit number. */
    int bitValue = 1;
};
