#include "PresetManager.h"

#include "FolderListing.h"
#include "NameFold.h"
#include "PresetFolders.h"

#include <algorithm>
#include <unordered_set>

// Listing the user presets: the Presets folder and the older location, kept in
// step with the files on disk without reading them (their categories come from
// the background reader).

void PresetManager::rescanUserPresets()
{
    readCategoriesInBackground (listUserPresets());
}

std::vector<PresetManager::CategoryRequest> PresetManager::listUserPresets()
{
    const auto currentName = currentPreset != nullptr && currentPreset->kind == PresetKind::userFile ? currentPreset->name : juce::String();
    listChanged = true;

    // A file listed again keeps its preset (and so its favourite mark and its
    // categories); what is left in previous at the end has gone.
    auto previous = std::move (userPresetFiles);
    userPresetFiles.clear();
    std::vector<CategoryRequest> toRead;
    const auto presetsFolder = getUserDataFolder ("Presets");

    if (presetsFolder != juce::File() && presetsFolder.isDirectory())
    {
        const auto listed = FolderListing::findStampedFiles (presetsFolder, juce::String (extension));

        for (const auto& file : listed)
            listUserPresetFile (file, previous, toRead);

        // The older location of user presets, unless a newer preset has the name.
        const auto legacy = FolderListing::findStampedFiles (getUserDataFolder ({}), juce::String (extension));

        if (! legacy.empty())
        {
            Utf8StringSet listedNames;

            for (const auto& file : listed)
                listedNames.insert (NameFold::toUpperCase (file.file.getFileNameWithoutExtension()));

            for (const auto& file : legacy)
                if (listedNames.count (NameFold::toUpperCase (file.file.getFileNameWithoutExtension())) == 0)
                    listUserPresetFile (file, previous, toRead);
        }
    }

    removeUserPresets (previous);
    std::sort (presets.begin(), presets.end(), comparePresets);
    keepSettingsOfVanishedPreset (currentName);

    // The presets the header and a SAVE work on show their own categories at once.
    readCategoriesNow (currentPreset);
    readCategoriesNow (selectedPreset);

    if (delegate != nullptr)
        delegate->loadFavourites();

    return toRead;
}

void PresetManager::listUserPresetFile (const FolderListing::StampedFile& listed, UserPresetFiles& previous, std::vector<CategoryRequest>& toRead)
{
    const auto& path = listed.file.getFullPathName();
    UserPresetFile known;

    if (const auto found = previous.find (path); found != previous.end())
    {
        known = std::move (found->second);
        previous.erase (found);
    }

    if (known.preset == nullptr)
    {
        known.preset = Preset::createUserPreset (path, NameFold::toUpperCase (listed.file.getFileNameWithoutExtension()), userDirectory, known.categories);
        presets.push_back (known.preset);
    }

    // The same version of the file keeps its categories, read or still being
    // read (the reader delivers them by path and stamp); another is read anew
    // (the preset shows the old ones meanwhile).
    if (known.stamp != listed.stamp)
    {
        known.stamp = listed.stamp;
        known.read = false;
        toRead.push_back ({ path, listed.stamp, nullptr });
    }

    userPresetFiles.emplace (path, std::move (known));
}

void PresetManager::removeUserPresets (const UserPresetFiles& gone)
{
    std::unordered_set<Preset*> leaving;

    for (const auto& [path, file] : gone)
        if (file.preset != nullptr)
            leaving.insert (file.preset);

    if (leaving.empty())
        return;

    // One pass over each list: erasing the presets one at a time (as a
    // preset's destructor does) goes quadratic with a large library.
    const auto isLeaving = [&leaving] (Preset* preset)
    { return leaving.count (preset) > 0; };
    presets.erase (std::remove_if (presets.begin(), presets.end(), isLeaving), presets.end());
    auto& listedInUser = userDirectory->presets;
    listedInUser.erase (std::remove_if (listedInUser.begin(), listedInUser.end(), isLeaving), listedInUser.end());

    if (isLeaving (currentPreset))
        currentPreset = nullptr;

    if (isLeaving (selectedPreset))
        selectedPreset = nullptr;

    for (auto* preset : leaving)
    {
        preset->parent = nullptr; // already out of its directory's list
        delete preset;
    }
}

void PresetManager::keepSettingsOfVanishedPreset (const juce::String& currentName)
{
    if (currentName.isEmpty() || currentPreset != nullptr)
        return;

    // Its file went (deleted here or by another instance): the settings stay,
    // now stored in no preset, shown as modified under the name they came from.
    currentPresetName = currentName;
    selectedPreset = nullptr;
    storedState = {};
    modified = true;
    nameChanged = true;
}
