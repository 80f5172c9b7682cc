/*
 * Draws text on one line, cut short with an ellipsis when too long.
 */
#include "ShortenedText.h"

void drawShortenedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification)
{
    g.drawText (text, area, justification, true);
}
