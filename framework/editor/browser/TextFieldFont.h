#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Gives a text field (the search field, the save-as name) `appFont` for all its text,
    or, while its text is in a script the app typeface lacks, a system typeface's font of
    the same height (fontForText). Message thread only. */
void applyFontForText (juce::TextEditor& field, const juce::Font& appFont);

/** The same after the field's text changed, at its current height: call from onTextChange.
    Touches the field only when the font has to change. */
void followTextWithFont (juce::TextEditor& field);
