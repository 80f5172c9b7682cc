#include "PresetManager.h"

#include <algorithm>

bool comparePresets (const Preset* a, const Preset* b)
{
    const auto aIsDefault = a->kind == PresetKind::defaultState;
    const auto bIsDefault = b->kind == PresetKind::defaultState;

    if (aIsDefault != bIsDefault)
        return aIsDefault;

    return a->name < b->name;
}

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
}

std::vector<Preset*> PresetManager::getFilteredPresets() const
{
    const auto directoryName = selectedDirectory != nullptr ? selectedDirectory->name : juce::String ("ALL");
    const auto search = searchText.toLowerCase();
    std::vector<Preset*> result;

    for (auto* preset : presets)
    {
        if (! preset->isListedIn (directoryName))
            continue;

        if (! selectedCategories.empty())
        {
            const auto inCategory = std::any_of (selectedCategories.begin(), selectedCategories.end(), [preset] (const juce::String& category)
                                                 { return std::find (preset->categories.begin(), preset->categories.end(), category)
                                                          != preset->categories.end(); });

            if (! inCategory)
                continue;
        }

        if (search.isNotEmpty() && ! preset->name.toLowerCase().contains (search))
            continue;

        result.push_back (preset);
    }

    return result;
}

//==============================================================================
juce::String favouriteLineFor (const Preset& preset)
{
    return (preset.parent != nullptr ? preset.parent->name : juce::String()) + "/" + preset.name;
}

namespace
{
juce::StringArray splitFavouritesText (const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens (text, "\n", "\"");
    lines.removeEmptyStrings();
    return lines;
}
} // namespace

juce::String PresetManager::getFavouritesText() const
{
    juce::String text;

    for (auto* preset : presets)
        if (preset->favourite)
            text << favouriteLineFor (*preset) << "\n";

    return text;
}

void PresetManager::loadFavourites (const juce::String& text)
{
    struct Pair
    {
        juce::String directoryName, presetName;
    };

    const auto lines = splitFavouritesText (text);
    std::vector<Pair> pairs;

    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens (line, "/", "\"");

        if (parts.size() == 2)
            pairs.push_back ({ parts[0], parts[1] });
    }

    for (auto* preset : presets)
    {
        preset->setFavourite (false);

        const auto parentName = preset->parent != nullptr ? preset->parent->name : juce::String();

        for (const auto& pair : pairs)
        {
            if (pair.presetName == preset->name && pair.directoryName == parentName)
            {
                preset->setFavourite (true);
                break;
            }
        }
    }

    favouritesBaseline = lines;
}

void PresetManager::saveFavourites()
{
    if (delegate == nullptr)
        return;

    const auto ownLines = splitFavouritesText (getFavouritesText());
    juce::StringArray knownLines, added, removed;

    for (auto* preset : presets)
        knownLines.add (favouriteLineFor (*preset));

    for (const auto& line : ownLines)
        if (! favouritesBaseline.contains (line))
            added.add (line);

    // Only presets this instance lists can have been unmarked here.
    for (const auto& line : favouritesBaseline)
        if ((knownLines.contains (line) && ! ownLines.contains (line)) || deletedFavourites.contains (line))
            removed.add (line);

    deletedFavourites.clear();

    // Nothing changed here since the last load or save: what is stored (maybe
    // by another instance) stays as it is.
    if (added.isEmpty() && removed.isEmpty())
        return;

    // Take in what other instances stored meanwhile, then put this instance's changes back on top.
    delegate->loadFavourites();

    for (auto* preset : presets)
    {
        const auto line = favouriteLineFor (*preset);

        if (added.contains (line) && ! preset->favourite)
            preset->setFavourite (true);
        else if (removed.contains (line) && preset->favourite)
            preset->setFavourite (false);
    }

    // Stored favourites that this instance does not list (yet) are kept.
    auto text = getFavouritesText();

    for (const auto& line : favouritesBaseline)
        if (! knownLines.contains (line) && ! removed.contains (line))
            text << line << "\n";

    delegate->saveFavourites (text);
    favouritesBaseline = splitFavouritesText (text);
}

void PresetManager::performPendingUpdates()
{
    if (needsResort.exchange (false))
    {
        std::sort (presets.begin(), presets.end(), comparePresets);

        if (delegate != nullptr)
            delegate->loadFavourites();

        listChanged = true;
    }

    applyFinishedCategories();
}
