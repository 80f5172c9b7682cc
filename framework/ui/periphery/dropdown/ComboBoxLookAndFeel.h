#pragma once

#include "lookandfeel/CommonLookAndFeel.h"

/**
    Styles the popup menu of a dropdown list's combo box: a dark panel with a
    faint gradient of menuColour, one full-width centred row per item (or the
    item's icon), and one more column for every 20 items. The closed box is
    drawn by its container (label and arrows), so nothing is drawn for it here.
    Fonts have fixed heights and do not follow the design metrics.
    Message thread only.
*/
class ComboBoxLookAndFeel : public CommonLookAndFeel
{
public:
    ComboBoxLookAndFeel() = default;
    ~ComboBoxLookAndFeel() override;

    /** Gradient and item fills; the container writes its accent colour here (faded when dimmed). */
    juce::Colour menuColour { defaultAccentColour };
    /** Popup texts 46 high instead of 22. */
    bool largePopupFont = false;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    /** The fill of a popup item drawn in colour c: kept when ticked, lightened when
      highlighted, else halved; always at alpha 0xb2. */
    static juce::Colour itemFill (juce::Colour c, bool isHighlighted, bool isTicked) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxLookAndFeel)
};
