#include "PresetManager.h"

#include "MessageThreadCheck.h"
#include "NameFold.h"

#include <algorithm>
#include <cstring>

bool comparePresetDirectories (const PresetDirectory* a, const PresetDirectory* b)
{
    if (a->getType() != b->getType())
        return a->getType() < b->getType();

    if (a->isPack() != b->isPack())
        return a->isPack();

    return a->name < b->name;
}

void PresetManager::finaliseLists()
{
    std::sort (directories.begin(), directories.end(), comparePresetDirectories);
    std::sort (presets.begin(), presets.end(), comparePresets);

    // "DEFAULT" is listed under "ALL" by name only: it is not in that directory's presets.
    auto* defaultPreset = new Preset ("DEFAULT", directories.front(), {}, {});
    auto& allPresets = directories.front()->presets;
    allPresets.erase (std::remove (allPresets.begin(), allPresets.end(), defaultPreset), allPresets.end());
    defaultPreset->parent = directories.front();
    presets.insert (presets.begin(), defaultPreset);
    favourites.add (defaultPreset);
}

std::vector<Preset*> PresetManager::getFilteredPresets() const
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    const auto directoryName = selectedDirectory != nullptr ? selectedDirectory->name : juce::String ("ALL");
    // The names are upper case already (NameFold), and the search text is folded the same way.
    const auto search = NameFold::toUpperCase (searchText);
    std::vector<Preset*> result;

    for (auto* preset : presets)
    {
        // Every preset is listed in "ALL" and in its parent (whose name it
        // lists): those are told without comparing names.
        if (selectedDirectory != nullptr && preset->parent != selectedDirectory && ! preset->isListedIn (directoryName))
            continue;

        if (! selectedCategories.empty())
        {
            const auto inCategory = std::any_of (selectedCategories.begin(), selectedCategories.end(), [preset] (const juce::String& category)
                                                 { return std::find (preset->categories.begin(), preset->categories.end(), category)
                                                          != preset->categories.end(); });

            if (! inCategory)
                continue;
        }

        // As juce::String::contains, on the UTF-8 bytes: a character sequence
        // is found exactly where its bytes are, without decoding each name.
        if (search.isNotEmpty() && std::strstr (preset->name.toRawUTF8(), search.toRawUTF8()) == nullptr)
            continue;

        result.push_back (preset);
    }

    return result;
}

//==============================================================================
juce::String PresetManager::getFavouritesText() const
{
    return FavouriteMarks::textOf (presets);
}

void PresetManager::loadFavourites (const juce::String& text)
{
    favourites.load (text);
}

void PresetManager::loadFavourites (const StoredFavourites& stored)
{
    favourites.load (stored);
}

juce::String PresetManager::withSetAsideFavourites (const StoredFavourites& stored) const
{
    return favourites.withSetAside (stored);
}

bool PresetManager::saveFavourites()
{
    lastFavouritesFailure.clear();

    if (delegate == nullptr)
        return true;

    // Read, changed and written under one hold of the settings lock, so that
    // another process's change between the read and the write is not lost.
    const auto result = favourites.store (presets, [this] (const FavouriteMarks::Merge& merge, const FavouriteChanges& changes)
                                          { return delegate->saveFavourites (merge, changes); });

    if (result.failed())
        lastFavouritesFailure = result.getErrorMessage();

    return result.wasOk();
}

void PresetManager::performPendingUpdates()
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    if (needsResort.exchange (false))
    {
        std::sort (presets.begin(), presets.end(), comparePresets);

        if (delegate != nullptr)
            delegate->loadFavourites();

        listChanged = true;
    }

    applyFinishedCategories();
}
