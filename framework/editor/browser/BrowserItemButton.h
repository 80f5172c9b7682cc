#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresetObject;

/**
    The icon at the left of a browser row: a star for a preset (filled while it
    is a favourite; a click flips the toggle) or the emblem of a folder's type
    (the "USER" folder's picture, a filled star for "FAVOURITES", a folder
    outline for folders and packs, nothing for "ALL"). Draws itself; the
    toggle button's own drawing is not used. Message thread only.
*/
class BrowserItemButton : public juce::ToggleButton
{
public:
    BrowserItemButton();
    ~BrowserItemButton() override;

    void paint (juce::Graphics& g) override;

    /** Not owned; may be null (then nothing is drawn). */
    PresetObject* item = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserItemButton)
};
