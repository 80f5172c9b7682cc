#include "PresetNameLookAndFeel.h"

#include "browser/ShortenedText.h"
#include "metrics/FontForText.h"

void PresetNameLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A name in a script the app typeface lacks is drawn with a system typeface that has it.
    const auto font = fontForText (getTextButtonFont (button, button.getHeight()), button.getButtonText());
    g.setFont (font);
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // The indents JUCE's own button text keeps from the rounded ends.
    const auto indent = juce::jmin (juce::roundToInt (0.6f * font.getHeight()), 2 + juce::jmin (button.getHeight(), button.getWidth()) / 4);
    const auto area = button.getLocalBounds().reduced (indent, 0);

    if (! area.isEmpty())
        drawShortenedText (g, button.getButtonText(), area, juce::Justification::centred);
}
