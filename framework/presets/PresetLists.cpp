#include "PresetManager.h"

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
using LineSet = Utf8StringSet;

/** The non-empty lines of a favourites text (split with the double quote as quote character, as always). */
juce::StringArray splitFavouritesText (const juce::String& text)
{
    juce::StringArray tokens, lines;
    tokens.addTokens (text, "\n", "\"");
    lines.ensureStorageAllocated (tokens.size());

    // Not StringArray::removeEmptyStrings, which shifts the rest of the array for each empty line.
    for (auto& token : tokens)
        if (token.isNotEmpty())
            lines.add (std::move (token));

    return lines;
}

/** Each line followed by "\n", built in one allocation: appending line by line goes quadratic. */
juce::String joinFavouritesLines (const juce::StringArray& lines)
{
    return lines.isEmpty() ? juce::String() : lines.joinIntoString ("\n") + "\n";
}

LineSet toSet (const juce::StringArray& lines)
{
    return LineSet (lines.begin(), lines.end());
}
} // namespace

juce::String PresetManager::getFavouritesText() const
{
    juce::StringArray lines;

    for (auto* preset : presets)
        if (preset->favourite)
            lines.add (favouriteLineFor (*preset));

    return joinFavouritesLines (lines);
}

void PresetManager::loadFavourites (const juce::String& text)
{
    const auto lines = splitFavouritesText (text);

    // Preset name to the directory names that mark it, so each preset is looked up once.
    Utf8StringMap<LineSet> directoriesOfPreset;

    for (const auto& line : lines)
    {
        juce::StringArray parts;
        parts.addTokens (line, "/", "\"");

        if (parts.size() == 2)
            directoriesOfPreset[parts[1]].insert (parts[0]);
    }

    for (auto* preset : presets)
    {
        preset->setFavourite (false);

        const auto parentName = preset->parent != nullptr ? preset->parent->name : juce::String();
        const auto found = directoriesOfPreset.find (preset->name);

        if (found != directoriesOfPreset.end() && found->second.count (parentName) > 0)
            preset->setFavourite (true);
    }

    favouritesBaseline = lines;
}

void PresetManager::saveFavourites()
{
    if (delegate == nullptr)
        return;

    const auto ownLines = toSet (splitFavouritesText (getFavouritesText()));
    const auto baseline = toSet (favouritesBaseline);
    const auto deleted = toSet (deletedFavourites);
    LineSet knownLines, added, removed;

    for (auto* preset : presets)
        knownLines.insert (favouriteLineFor (*preset));

    for (const auto& line : ownLines)
        if (baseline.count (line) == 0)
            added.insert (line);

    // Only presets this instance lists can have been unmarked here.
    for (const auto& line : favouritesBaseline)
        if ((knownLines.count (line) > 0 && ownLines.count (line) == 0) || deleted.count (line) > 0)
            removed.insert (line);

    // Nothing changed here since the last load or save: what is stored (maybe
    // by another instance) stays as it is.
    if (added.empty() && removed.empty())
    {
        deletedFavourites.clear();
        return;
    }

    // Take in what other instances stored meanwhile, then put this instance's changes back on top.
    delegate->loadFavourites();

    juce::StringArray lines;

    for (auto* preset : presets)
    {
        const auto line = favouriteLineFor (*preset);

        if (added.count (line) > 0 && ! preset->favourite)
            preset->setFavourite (true);
        else if (removed.count (line) > 0 && preset->favourite)
            preset->setFavourite (false);

        if (preset->favourite)
            lines.add (line);
    }

    // Stored favourites that this instance does not list (yet) are kept.
    for (const auto& line : favouritesBaseline)
        if (knownLines.count (line) == 0 && removed.count (line) == 0)
            lines.add (line);

    // Not stored now (the settings are locked elsewhere): the baseline stays,
    // so the next save finds these changes again.
    if (! delegate->saveFavourites (joinFavouritesLines (lines)))
        return;

    favouritesBaseline = lines;
    deletedFavourites.clear();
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
