#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Look-and-feel of the editor's own panels (header, preset browser, dialogs,
    about box, control editor). Colours come from each button's JUCE colour ids
    (juce::TextButton::buttonColourId, buttonOnColourId, textColourOffId,
    textColourOnId), so panels colour their buttons with setColour. Buttons are
    rounded with an outline; texts are sized from the component height.
    Stateless; message thread only.
*/
class PresetButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetButtonLookAndFeel() = default;
    ~PresetButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted, bool down) override;
    /** The app typeface at 0.7 × the button height. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    /** The app typeface at 0.8 × the label height. */
    juce::Font getLabelFont (juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetButtonLookAndFeel)
};
