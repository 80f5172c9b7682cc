/*
 * Draws a dropdown's popup menu and leaves the closed combo box undrawn. The background is a
 * near-black fill under a vertical gradient of menuColour, from alpha 0x40 at the top to 0x0d at
 * the bottom. Each item is a full-width rectangle filled through itemFill, with centred white text
 * or its icon alone. menuColour and largePopupFont are read on every paint, so a change by the
 * container shows in the next popup.
 */
#include "periphery/dropdown/ComboBoxLookAndFeel.h"

#include "lookandfeel/ColourRules.h"
#include "metrics/AppTypeface.h"

namespace
{
juce::Font appTypefaceAt (float height)
{
    return getAppTypeface().withHeight (height);
}
} // namespace

ComboBoxLookAndFeel::~ComboBoxLookAndFeel() = default;

juce::Colour ComboBoxLookAndFeel::itemFill (juce::Colour c, bool isHighlighted, bool isTicked) noexcept
{
    // The tick test comes first, so a ticked item keeps its colour even while highlighted.
    if (! isTicked)
        c = isHighlighted ? ColourRules::towardsWhite (c, 0.8333333f) : ColourRules::halveChannels (c);

    // The alpha is replaced, not multiplied, so c's own alpha never shows.
    return c.withAlpha ((juce::uint8) 0xb2);
}

void ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The opaque fill gives the translucent gradient a fixed dark base instead of whatever lies
    // under the popup.
    g.fillAll (juce::Colour (0xff1d1d1d));
    g.setGradientFill (juce::ColourGradient (menuColour.withAlpha ((juce::uint8) 0x40),
                                             0.0f,
                                             0.0f,
                                             menuColour.withAlpha ((juce::uint8) 0x0d),
                                             0.0f,
                                             (float) height,
                                             false));
    g.fillRect (0, 0, width, height);
}

void ComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g,
                                             const juce::Rectangle<int>& area,
                                             bool /*isSeparator*/,
                                             bool /*isActive*/,
                                             bool isHighlighted,
                                             bool isTicked,
                                             bool /*hasSubMenu*/,
                                             const juce::String& text,
                                             const juce::String& /*shortcutKeyText*/,
                                             const juce::Drawable* icon,
                                             const juce::Colour* textColour)
{
    // An item added with its own colour arrives here as textColour and wins over menuColour.
    const auto base = textColour != nullptr ? *textColour : menuColour;
    g.setColour (itemFill (base, isHighlighted, isTicked));
    g.fillRect (area);

    // With an icon, the icon fills the item area and no text is drawn.
    if (icon != nullptr)
    {
        icon->drawWithin (g, area.toFloat(), juce::RectanglePlacement::centred, 1.0f);
        return;
    }

    g.setFont (getPopupMenuFont());
    // Text is white in every state; only the fill shows highlight and tick. Text too long for the
    // row ends in an ellipsis.
    g.setColour (juce::Colour (0xffffffff));
    g.drawText (text, area, juce::Justification::centred, true);
}

void ComboBoxLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont());
    g.setColour (juce::Colour (0xffffffff));
    g.drawText (sectionName, area, juce::Justification::centredLeft, true);
}

juce::Font ComboBoxLookAndFeel::getPopupMenuFont()
{
    return appTypefaceAt (largePopupFont ? 46.0f : 22.0f);
}

void ComboBoxLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
    // The container's own label and arrows show the closed box.
}

juce::Font ComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return appTypefaceAt (20.0f);
}

void ComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox&, juce::Label&)
{
    // The box's label keeps its bounds: the container shows the text elsewhere.
}

juce::PopupMenu::Options ComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // One column, plus one for each full 20 items: 19 items give 19 / 20 + 1 = 1 column, and 45
    // items give 2 + 1 = 3.
    return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
        .withMinimumNumColumns (box.getNumItems() / 20 + 1);
}
