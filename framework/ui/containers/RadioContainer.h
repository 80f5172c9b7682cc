#pragma once

#include "containers/SwitchContainerBase.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A column of mutually exclusive buttons, one per choice, for one
    parameter. The parameter holds the choice index, or index / (count - 1)
    when `normalised` is set. Follows the parameter through a state listener
    and a pending index applied by `refresh` (polled); a click writes the
    choice as one undo step and one host gesture.
*/
class RadioContainer : public SwitchContainerBase
{
public:
    /** One choice per string; without strings, one per integer of the
        parameter's range when it has a text callback. */
    RadioContainer (Parameter* parameter, std::string name, std::vector<std::string> strings);
    ~RadioContainer() override;

    void refresh() override;
    void resized() override;

    /** Any thread: stores the choice index for the next refresh. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The click step of button `index` (message thread): writes the choice
        unless the button is in its normal state (not hovered nor held). */
    void clickButton (int index);

    int getNumChoices() const noexcept { return (int) buttons.size(); }

    bool normalised = false;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    std::atomic<int> pendingIndex { 0 };
    std::atomic<bool> pending { false };

private:
    void addChoice (const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioContainer)
};
