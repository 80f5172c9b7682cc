#include "PresetManager.h"

#include "FavouritesText.h"
#include "NameFold.h"
#include "Utf8StringKey.h"

#include <algorithm>
#include <cstring>

bool comparePresets (const Preset* a, const Preset* b)
{
    const auto aIsDefault = a->kind == PresetKind::defaultState;
    const auto bIsDefault = b->kind == PresetKind::defaultState;

    if (aIsDefault != bIsDefault)
        return aIsDefault;

    // Code point order: for UTF-8 (how juce::String holds its text) that is the
    // order of the bytes, compared without decoding them.
    return std::strcmp (a->name.toRawUTF8(), b->name.toRawUTF8()) < 0;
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
    // The names are upper case already (NameFold), and the search text is folded the same way.
    const auto search = NameFold::toUpperCase (searchText);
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

        if (search.isNotEmpty() && ! preset->name.contains (search))
            continue;

        result.push_back (preset);
    }

    return result;
}

//==============================================================================
juce::String favouriteLineFor (const Preset& preset)
{
    return FavouritesText::lineFor (preset.parent != nullptr ? preset.parent->name : juce::String(), preset.name);
}

namespace
{
/** Favourites lines, or their keys (FavouritesText::matchingKey). */
using LineSet = Utf8StringSet;

juce::String favouriteKeyFor (const Preset& preset)
{
    return FavouritesText::lineFor (NameFold::matchingKey (preset.parent != nullptr ? preset.parent->name : juce::String()),
                                    NameFold::matchingKey (preset.name));
}

/** The keys of the presets' lines, in the order of the presets. */
std::vector<juce::String> favouriteKeysOf (const std::vector<Preset*>& presets)
{
    std::vector<juce::String> keys;
    keys.reserve (presets.size());

    for (auto* preset : presets)
        keys.push_back (favouriteKeyFor (*preset));

    return keys;
}

/** A directory's name and a preset's name, both as keys (NameFold::matchingKey). */
using NameKeys = std::pair<juce::String, juce::String>;

struct NameKeysHash
{
    size_t operator() (const NameKeys& keys) const noexcept
    {
        const auto first = Utf8StringHash() (keys.first);
        return first ^ (Utf8StringHash() (keys.second) + (size_t) 0x9e3779b9 + (first << 6) + (first >> 2));
    }
};

struct NameKeysEqual
{
    bool operator() (const NameKeys& a, const NameKeys& b) const noexcept
    {
        return Utf8StringEqual() (a.first, b.first) && Utf8StringEqual() (a.second, b.second);
    }
};

LineSet keysOf (const juce::StringArray& lines)
{
    LineSet keys;
    keys.reserve ((size_t) lines.size());

    for (const auto& line : lines)
        keys.insert (FavouritesText::matchingKey (line));

    return keys;
}
} // namespace

juce::String PresetManager::getFavouritesText() const
{
    juce::StringArray lines;

    for (auto* preset : presets)
        if (preset->favourite)
            lines.add (favouriteLineFor (*preset));

    return FavouritesText::joinLines (lines);
}

void PresetManager::loadFavourites (const juce::String& text)
{
    markFavourites (FavouritesText::splitLines (text));

    if (! unsavedFavourites.isEmpty())
        applyFavouriteChanges (unsavedFavourites, favouriteKeysOf (presets));
}

void PresetManager::markFavourites (const juce::StringArray& lines)
{
    // The directory and preset names the lines mark, so each preset is looked up once. Both
    // as keys: lines stored by versions that upper-cased by the host's locale mark the same presets.
    std::unordered_set<NameKeys, NameKeysHash, NameKeysEqual> marked;
    marked.reserve ((size_t) lines.size());

    for (const auto& line : lines)
        if (const auto names = FavouritesText::namesIn (line))
            marked.emplace (NameFold::matchingKey (names->first), NameFold::matchingKey (names->second));

    for (auto* preset : presets)
    {
        preset->setFavourite (false);

        const auto parentName = preset->parent != nullptr ? preset->parent->name : juce::String();

        if (marked.count ({ NameFold::matchingKey (parentName), NameFold::matchingKey (preset->name) }) > 0)
            preset->setFavourite (true);
    }

    favouritesBaseline = lines;
}

void PresetManager::markFavouritesOf (const std::vector<Preset*>& listedPresets)
{
    for (auto* preset : listedPresets)
    {
        const auto line = favouriteLineFor (*preset);
        const auto marked = unsavedFavourites.added.count (line) > 0
                            || (favouritesBaseline.contains (line) && unsavedFavourites.removed.count (line) == 0);
        preset->setFavourite (marked);
    }
}

PresetManager::FavouriteChanges PresetManager::favouriteChangesSinceBaseline (const std::vector<juce::String>& keys) const
{
    const auto baseline = keysOf (favouritesBaseline);
    FavouriteChanges changes;

    // Only presets this instance lists can have been unmarked here.
    for (size_t i = 0; i < presets.size(); ++i)
    {
        const auto inBaseline = baseline.count (keys[i]) > 0;

        if (presets[i]->favourite && ! inBaseline)
            changes.added.insert (keys[i]);
        else if (! presets[i]->favourite && inBaseline)
            changes.removed.insert (keys[i]);
    }

    // A key that one preset still marks is not unmarked by another of that key.
    if (! changes.removed.empty())
        for (size_t i = 0; i < presets.size(); ++i)
            if (presets[i]->favourite)
                changes.removed.erase (keys[i]);

    const auto deleted = keysOf (deletedFavourites);
    changes.removed.insert (deleted.begin(), deleted.end());
    return changes;
}

void PresetManager::applyFavouriteChanges (const FavouriteChanges& changes, const std::vector<juce::String>& keys)
{
    if (changes.isEmpty())
        return;

    for (size_t i = 0; i < presets.size(); ++i)
    {
        auto* preset = presets[i];
        const auto& key = keys[i];

        if (changes.added.count (key) > 0 && ! preset->favourite)
            preset->setFavourite (true);
        else if (changes.removed.count (key) > 0 && preset->favourite)
            preset->setFavourite (false);
    }
}

juce::StringArray PresetManager::favouriteLinesToStore (const FavouriteChanges& changes, const Utf8StringSet& known) const
{
    juce::StringArray lines;

    for (auto* preset : presets)
        if (preset->favourite)
            lines.add (favouriteLineFor (*preset));

    // Stored favourites that this instance does not list (yet) are kept as they were.
    for (const auto& line : favouritesBaseline)
    {
        const auto key = FavouritesText::matchingKey (line);

        if (known.count (key) == 0 && changes.removed.count (key) == 0)
            lines.add (line);
    }

    return lines;
}

bool PresetManager::saveFavourites()
{
    lastFavouritesFailure.clear();

    if (delegate == nullptr)
        return true;

    // The presets' keys, made once: the merge below runs within this call,
    // and the list of presets stays as it is until it returns.
    const auto keys = favouriteKeysOf (presets);
    auto changes = favouriteChangesSinceBaseline (keys);

    // Nothing changed here since the last load or save: what is stored (maybe
    // by another instance) stays as it is.
    if (changes.isEmpty())
    {
        unsavedFavourites = {};
        return true;
    }

    juce::StringArray storedLines;

    // What other instances stored meanwhile, with this instance's changes on top.
    auto merge = [this, &keys, &changes, &storedLines] (const std::optional<juce::String>& stored)
    {
        if (stored.has_value())
            markFavourites (FavouritesText::splitLines (*stored));

        applyFavouriteChanges (changes, keys);
        storedLines = favouriteLinesToStore (changes, LineSet (keys.begin(), keys.end()));
        return FavouritesText::joinLines (storedLines);
    };

    // Read, merged and written under one hold of the settings lock, so that
    // another process's change between the read and the write is not lost.
    const auto result = delegate->saveFavourites (merge);

    if (result.failed())
    {
        // The marks stay as set here: loads put them back on top of what is
        // stored, and the next save stores them.
        unsavedFavourites = std::move (changes);
        lastFavouritesFailure = result.getErrorMessage();
        return false;
    }

    favouritesBaseline = storedLines;
    deletedFavourites.clear();
    unsavedFavourites = {};
    return true;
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
