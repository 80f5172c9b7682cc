#pragma once

#include "lookandfeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Base of the browser's question panels: covers the whole browser (so it
    takes every press while shown), dims it and draws a highlighted panel.
    Subclasses set panel in resized and use lookAndFeel for their labels and
    buttons. Message thread only.
*/
class Dialog : public juce::Component
{
public:
    Dialog() = default;
    ~Dialog() override = default;

    void paint (juce::Graphics& g) override;

    /** Hides the dialog. A field or the dialog itself holding the keyboard focus
        gives it back to the panel under the dialog when that takes the keys, and
        otherwise lets it go, so it does not pass on to another control. */
    void close();

    /** Escape closes the dialog (for a question: as CANCEL). */
    bool keyPressed (const juce::KeyPress& key) override;

    /** Places two buttons side by side in the panel's width at y: each half the width less gap,
      the right one starting gap past the middle. */
    void placeButtonPair (juce::Button& left, juce::Button& right, float y, float gap, float height);

    PresetButtonLookAndFeel lookAndFeel;
    juce::Rectangle<float> panel;

protected:
    /** Brings the shown dialog to the front and makes it the one that takes the keys
        (Return and Escape); only while shown does it want the keyboard focus. */
    void takeFrontAndKeys();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dialog)
};
