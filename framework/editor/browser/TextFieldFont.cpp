/*
 * Picks a text field's font from its current text through fontForText, starting from the app font
 * or the panel font at the field's height.
 */
#include "TextFieldFont.h"

#include "metrics/FontForText.h"
#include "overlays/PanelFonts.h"

void applyFontForText (juce::TextEditor& field, const juce::Font& appFont)
{
    field.applyFontToAllText (fontForText (appFont, field.getText()), true);
}

void followTextWithFont (juce::TextEditor& field)
{
    const auto font = fontForText (panelFont (field.getFont().getHeight()), field.getText());
    // Comparing first skips re-applying while the script stays the same.
    if (font != field.getFont())
        field.applyFontToAllText (font, true);
}
