#include "BrowserListBoxModel.h"

#include "BrowserListBoxItem.h"
#include "PresetObject.h"
#include "overlays/PanelColours.h"

#include <algorithm>

BrowserListBoxModel::~BrowserListBoxModel() = default;

void BrowserListBoxModel::setItems (std::vector<PresetObject*> newItems)
{
    items = std::move (newItems);
    sharedNames.clear();

    // One hashed look-up for each item: a library may hold a hundred thousand presets.
    Utf8StringSet names;
    names.reserve (items.size());

    for (const auto* item : items)
        if (item != nullptr && item->isDirectory == 0 && ! names.insert (item->name).second)
            sharedNames.insert (item->name);
}

bool BrowserListBoxModel::sharesItsName (const PresetObject* item) const
{
    return item != nullptr && item->isDirectory == 0 && sharedNames.count (item->name) > 0;
}

int BrowserListBoxModel::indexOf (const PresetObject* item) const
{
    const auto found = std::find (items.begin(), items.end(), item);
    return found == items.end() ? -1 : (int) std::distance (items.begin(), found);
}

int BrowserListBoxModel::getNumRows()
{
    return (int) items.size();
}

juce::Colour BrowserListBoxModel::rowColour (int row, bool rowIsSelected) noexcept
{
    if (rowIsSelected)
        return PanelColours::accent;
    return row % 2 == 0 ? PanelColours::lightenedBase() : PanelColours::lighterBase();
}

void BrowserListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (row < 0 || row >= getNumRows())
        return;

    g.setColour (rowColour (row, rowIsSelected));
    g.fillRect (1, 1, width - 2, height - 2);
}

juce::Component* BrowserListBoxModel::refreshComponentForRow (int row, bool, juce::Component* existingComponent)
{
    auto* rowComponent = dynamic_cast<BrowserListBoxItem*> (existingComponent);
    if (rowComponent == nullptr)
    {
        // The list hands over whatever it holds; anything that is not a row of ours goes.
        delete existingComponent;
        rowComponent = new BrowserListBoxItem (this);
    }

    auto* item = row >= 0 && row < getNumRows() ? items[(size_t) row] : nullptr;
    rowComponent->setItem (item, sharesItsName (item));
    return rowComponent;
}

void BrowserListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    if (delegate != nullptr && lastRowSelected >= 0 && lastRowSelected < getNumRows())
        delegate->rowSelected (this, items[(size_t) lastRowSelected], lastRowSelected);
}

void BrowserListBoxModel::itemButtonClicked (PresetObject* item)
{
    if (delegate != nullptr)
        delegate->itemButtonClicked (item);
}
