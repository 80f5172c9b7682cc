#pragma once

#include "browser/BrowserItemButton.h"
#include "browser/BrowserListDelegates.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    One row of a browser list: the item's icon button and its name. The row
    itself lets clicks through to the list (so a click on the name selects the
    row); only a preset's star takes clicks. Rows are reused for other items
    through setItem. Message thread only.
*/
class BrowserListBoxItem : public juce::Component
{
public:
    explicit BrowserListBoxItem (BrowserListBoxItemDelegate* itemDelegate);
    ~BrowserListBoxItem() override;

    /** Binds the row (and its button) to an item, or to nothing when null.
        With showFolderName a preset's row also names its folder (smaller, at
        the right), so that presets of one name from different folders differ. */
    void setItem (PresetObject* newItem, bool showFolderName = false);

    void paint (juce::Graphics& g) override;
    /** The button is the square (1, 1, height − 2, height − 2). */
    void resized() override;

    /** The model that made the row; not owned. */
    BrowserListBoxItemDelegate* delegate = nullptr;
    /** Not owned; may be null. */
    PresetObject* item = nullptr;
    /** The folder name drawn after the item's name; empty for most rows. */
    juce::String folderName;
    std::unique_ptr<BrowserItemButton> button;

private:
    void favouriteClicked();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserListBoxItem)
};
