#pragma once

#include "Utf8StringKey.h"
#include "browser/BrowserListDelegates.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/**
    Model of the browser's folder list and preset list: zebra-striped rows, one
    BrowserListBoxItem per visible row, selections reported to the delegate.
    Items are owned by the preset manager and outlive the lists; the model only
    keeps pointers. Message thread only.
*/
class BrowserListBoxModel : public juce::ListBoxModel,
                            public BrowserListBoxItemDelegate
{
public:
    BrowserListBoxModel() = default;
    ~BrowserListBoxModel() override;

    /** Replaces the items with a copy of the list. */
    void setItems (std::vector<PresetObject*> newItems);

    /** True for a preset whose name another preset in the list shares (from
        another folder): its row then names its folder too. */
    bool sharesItsName (const PresetObject* item) const;

    /** The first row holding that very pointer, or −1 (always −1 for an empty model). */
    int indexOf (const PresetObject* item) const;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForRow (int row, bool isRowSelected, juce::Component* existingComponent) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void itemButtonClicked (PresetObject* item) override;

    /** The fill of a row: the accent when selected, else a lightened base alternating by row parity. */
    static juce::Colour rowColour (int row, bool rowIsSelected) noexcept;

    /** Not owned; null until the browser sets it. */
    BrowserListBoxModelDelegate* delegate = nullptr;
    std::vector<PresetObject*> items;

private:
    /** The names more than one preset of the list has. */
    Utf8StringSet sharedNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserListBoxModel)
};
