#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws text on one line of the area in the graphics' current font and colour, shortened
    with an ellipsis when it does not fit: how the browser's lists and the header show
    preset names, which keep their size however long they are. Message thread only. */
void drawShortenedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification);
