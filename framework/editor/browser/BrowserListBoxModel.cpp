/*
 * List model shared by the browser's folder list and preset list. It keeps raw item pointers,
 * paints striped row backgrounds, binds reused BrowserListBoxItem rows to items, and forwards
 * selections and star clicks to its delegate. setItems also works out which preset names occur
 * more than once. refreshComponentForRow then passes that to each row, so the row can show its
 * folder.
 */
#include "BrowserListBoxModel.h"

#include "BrowserListBoxItem.h"
#include "PresetObject.h"
#include "overlays/PanelColours.h"

#include <algorithm>
#include <cstring>

BrowserListBoxModel::~BrowserListBoxModel() = default;

void BrowserListBoxModel::setItems (std::vector<PresetObject*> newItems)
{
    items = std::move (newItems);
    sharedNames.clear();

    // A preset list comes in name order (code points) but for a first entry
    // ("DEFAULT"): a shared name is then a run of equal neighbours, found
    // without hashing each of a hundred thousand names. Any other list is
    // put in that order here.
    std::vector<const char*> names;
    names.reserve (items.size());

    // These pointers point into the items' own name strings and are used only within this call.
    for (const auto* item : items)
        if (item != nullptr && item->isDirectory == 0)
            names.push_back (item->name.toRawUTF8());

    // A single preset name cannot be shared.
    if (names.size() < 2)
        return;

    const auto less = [] (const char* a, const char* b)
    { return std::strcmp (a, b) < 0; };
    const auto share = [this] (const char* name)
    { sharedNames.insert (juce::String (juce::CharPointer_UTF8 (name))); };

    // Worked case: for DEFAULT, Bass, Bass, Lead, the entries from the second on are already
    // sorted. DEFAULT is not found among the rest, and the pair loop below marks Bass.
    if (! std::is_sorted (names.begin() + 1, names.end(), less))
        std::sort (names.begin(), names.end(), less);
    else if (std::binary_search (names.begin() + 1, names.end(), names.front(), less))
        share (names.front());

    // A run of three or more equal names inserts the same name more than once.
    for (size_t i = 1; i < names.size(); ++i)
        if (std::strcmp (names[i - 1], names[i]) == 0)
            share (names[i]);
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
    // The 1-pixel inset leaves a gap of the list's own background around each row.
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

    // Rows past the end of the items get a null item and show blank.
    auto* item = row >= 0 && row < getNumRows() ? items[(size_t) row] : nullptr;
    rowComponent->setItem (item, sharesItsName (item));
    return rowComponent;
}

void BrowserListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    // A cleared selection arrives as −1 and is not passed on.
    if (delegate != nullptr && lastRowSelected >= 0 && lastRowSelected < getNumRows())
        delegate->rowSelected (this, items[(size_t) lastRowSelected], lastRowSelected);
}

void BrowserListBoxModel::itemButtonClicked (PresetObject* item)
{
    if (delegate != nullptr)
        delegate->itemButtonClicked (item);
}
