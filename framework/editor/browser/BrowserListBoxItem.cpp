#include "BrowserListBoxItem.h"

#include "Preset.h"
#include "ShortenedText.h"
#include "metrics/FontForText.h"
#include "overlays/PanelFonts.h"

BrowserListBoxItem::BrowserListBoxItem (BrowserListBoxItemDelegate* itemDelegate)
    : delegate (itemDelegate)
{
    button = std::make_unique<BrowserItemButton>();
    addAndMakeVisible (*button);
    // A click on the name falls through to the list row (which selects it);
    // only the icon button takes clicks itself.
    setInterceptsMouseClicks (false, true);
}

BrowserListBoxItem::~BrowserListBoxItem() = default;

void BrowserListBoxItem::setItem (PresetObject* newItem, bool showFolderName)
{
    item = newItem;
    button->item = newItem;
    folderName = {};
    if (newItem == nullptr)
        return;

    if (auto* parent = newItem->isDirectory == 0 ? static_cast<Preset*> (newItem)->parent : nullptr; showFolderName && parent != nullptr)
        folderName = parent->name;

    if (newItem->isDirectory != 0)
    {
        button->setEnabled (false);
        button->setInterceptsMouseClicks (false, false);
    }
    else
    {
        // A reused row may have shown a folder before: the star must take clicks again.
        button->setEnabled (true);
        button->setInterceptsMouseClicks (true, true);
        button->setToggleState (static_cast<Preset*> (newItem)->favourite, juce::dontSendNotification);
    }

    button->onClick = [this]
    { favouriteClicked(); };
    repaint();
}

void BrowserListBoxItem::favouriteClicked()
{
    if (item == nullptr || item->isDirectory != 0)
        return;

    auto* preset = static_cast<Preset*> (item);
    preset->setFavourite (button->getToggleState());
    if (delegate != nullptr)
        delegate->itemButtonClicked (preset);
}

void BrowserListBoxItem::paint (juce::Graphics& g)
{
    if (item == nullptr)
        return;

    const auto height = getHeight();
    const auto side = (float) (height - 2);
    auto textArea = juce::Rectangle<int> ((int) (side + 6.0f), 1, (int) ((float) getWidth() - 6.0f - side), height - 2);
    // Names in a script the app typeface lacks are drawn with a system typeface that has it.
    const auto appFont = panelFont (0.75f * (float) height);
    const auto font = fontForText (appFont, item->name);
    g.setColour (juce::Colours::white);

    // Smaller, at the right end, so it does not read as part of the name.
    if (folderName.isNotEmpty())
    {
        const auto folderFont = fontForText (appFont.withHeight (0.75f * appFont.getHeight()), folderName);
        const auto margin = (int) side / 2;
        textArea.removeFromRight (margin);
        const auto folderArea = textArea.removeFromRight (folderFont.getStringWidth (folderName));
        textArea.removeFromRight (margin);
        g.setFont (folderFont);
        g.drawText (folderName, folderArea, juce::Justification::centredRight, true);
    }

    g.setFont (font);
    drawShortenedText (g, item->name, textArea, juce::Justification::left);
}

void BrowserListBoxItem::resized()
{
    const auto side = (int) (float) (getHeight() - 2);
    button->setBounds (1, 1, side, side);
}
