#pragma once

#include "containers/UIContainer.h"
#include "periphery/dropdown/ComboBoxLookAndFeel.h"
#include "periphery/dropdown/CustomArrowButton.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class Parameter;

/**
    A choice parameter as one line of text between a "previous" and a "next"
    arrow; a click on the text opens a popup of all choices, the arrows step
    through them with wrap-around.

    It follows its parameter through a state listener: parameterChanged (any
    thread) stores only the selected index and a pending flag (atomics), and
    `refresh` (message thread, polled) shows it without notification. A pick
    from the popup is one undo step; the arrows write without one.
*/
class DropdownListContainer : public UIContainer,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** values, when not empty, hold one ARGB bit pattern per item: the item's own text colour. */
    DropdownListContainer (ParameterBase* parameter, std::string name, std::vector<std::string> strings, std::vector<float> values);
    ~DropdownListContainer() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void refresh() override;

    /** Any thread: stores the nearest index and marks it pending. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Message thread: the popup's pick, written as one undo step when it differs. */
    void comboBoxChanged();
    void selectNext();
    void selectPrevious();

    void resized() override;

    /** The text of a choice name: a blank before every capital A to Z but the first character. */
    static juce::String spaceBeforeCapitals (const std::string& text);

    Parameter* boundParameter = nullptr;
    bool itemColoursGiven = false;
    ComboBoxLookAndFeel lookAndFeel;
    juce::AudioProcessorValueTreeState* state = nullptr;
    juce::RangedAudioParameter* target = nullptr;
    juce::StringArray items;
    std::atomic<int> selectedIndex { 0 };
    std::atomic<bool> pending { false };
    std::unique_ptr<juce::Label> itemLabel;
    std::unique_ptr<juce::ComboBox> comboBox;
    std::unique_ptr<CustomArrowButton> previousButton, nextButton;

private:
    /** Fills the popup: item i gets ID i + 1 and its own colour, or c. */
    void addItems (juce::Colour c);
    void writeIndex (int index);
    /** Item colours given, as ARGB; shorter than items when the design gave fewer. */
    std::vector<juce::Colour> itemColours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropdownListContainer)
};
