#include "PresetManager.h"

#include "FileSystemHelpers.h"
#include "FolderListing.h"
#include "NameFold.h"
#include "PresetFolders.h"

#include <algorithm>
#include <unordered_set>

// Listing the user presets: the Presets folder and the older location, kept in
// step with the files on disk without reading them (their categories come from
// the background reader). A change made here lists again only the files of its
// name; the folders' names are read before the next change (see UserPresetIndex).

void PresetManager::rescanUserPresets()
{
    readCategoriesInBackground (listUserPresets());
}

std::vector<PresetManager::CategoryRequest> PresetManager::listUserPresets (bool stampFiles)
{
    const auto currentName = currentPreset != nullptr && currentPreset->kind == PresetKind::userFile ? currentPreset->name : juce::String();
    listChanged = true;

    // A file listed again keeps its preset (and so its favourite mark and its
    // categories); what is left in previous at the end has gone.
    const auto folders = UserPresetIndex::folders();
    const auto& presetsFolder = folders[0];
    auto previous = userPresets.startListing (folders);
    std::vector<CategoryRequest> toRead;

    const auto filesIn = [this, stampFiles] (const juce::File& folder)
    {
        if (stampFiles)
            return FolderListing::findStampedFiles (folder, juce::String (extension));

        std::vector<FolderListing::StampedFile> unstamped;

        for (auto& file : FolderListing::findFiles (folder, juce::String (extension)))
            unstamped.push_back ({ std::move (file), {} });

        return unstamped;
    };

    if (presetsFolder != juce::File() && presetsFolder.isDirectory())
    {
        const auto listedFiles = filesIn (presetsFolder);
        userPresets.reserve (listedFiles.size());
        favourites.reserve (presets.size() + listedFiles.size());

        for (const auto& file : listedFiles)
            listUserPresetFile (file, previous, toRead);

        // The older location of user presets, unless a newer preset has the name.
        if (const auto legacyFiles = filesIn (folders[1]); ! legacyFiles.empty())
        {
            Utf8StringSet newerNames;

            for (const auto& [path, file] : userPresets.listed())
                if (file.preset != nullptr)
                    newerNames.insert (file.preset->name);

            for (const auto& file : legacyFiles)
            {
                const auto name = NameFold::toUpperCase (file.file.getFileNameWithoutExtension());

                if (newerNames.count (name) == 0)
                    listUserPresetFile (file, previous, toRead);
                else
                    userPresets.hide (name, file.file);
            }
        }
    }

    removeUserPresets (previous);
    std::sort (presets.begin(), presets.end(), comparePresets);
    finishListingUserPresets (currentName);

    if (delegate != nullptr)
        delegate->loadFavourites();

    return toRead;
}

std::vector<PresetManager::CategoryRequest> PresetManager::relistUserPresetsNamed (const juce::String& name, const juce::File& written)
{
    const auto currentName = currentPreset != nullptr && currentPreset->kind == PresetKind::userFile ? currentPreset->name : juce::String();
    listChanged = true;

    auto files = userPresets.filesNamed (name);

    if (written != juce::File() && std::find (files.begin(), files.end(), written) == files.end())
        files.push_back (written);

    // The files of the name listed until now, then the files of the name still there.
    auto previous = userPresets.takeOut (name, files);

    files.erase (std::remove_if (files.begin(), files.end(), [] (const juce::File& file)
                                 { return ! file.existsAsFile(); }),
                 files.end());

    // The same rule as a whole listing: the older location only without a newer file of the name.
    const auto presetsFolder = getUserDataFolder ("Presets");
    const auto isNewer = [&presetsFolder] (const juce::File& file)
    { return isDirectChildOf (file, presetsFolder); };
    const auto hasNewer = std::any_of (files.begin(), files.end(), isNewer);
    std::vector<CategoryRequest> toRead;
    const auto listedCount = presets.size();

    for (const auto& file : files)
    {
        if (! hasNewer || isNewer (file))
            listUserPresetFile ({ file, FileStamp::of (file) }, previous, toRead);
        else
            userPresets.hide (name, file);
    }

    // The presets made for new files (at the end) go to their places in the
    // sorted list, without sorting it all again.
    const std::vector<Preset*> added (presets.begin() + (std::ptrdiff_t) listedCount, presets.end());
    presets.resize (listedCount);

    for (auto* preset : added)
        presets.insert (std::upper_bound (presets.begin(), presets.end(), preset, comparePresets), preset);

    removeUserPresets (previous);
    finishListingUserPresets (currentName);
    // Marked as a fresh listing marks them, from the favourites last read or stored here.
    favourites.markNewlyListed (added);
    return toRead;
}

void PresetManager::listUserPresetsIfChanged()
{
    // Their names read again: while they are those of the files known, the lists stand.
    if (! userPresets.isUpToDate() && ! userPresets.holdsTheListedFiles (juce::String (extension)))
        rescanUserPresets();
}

void PresetManager::listOwnChange (const juce::String& name, const juce::File& written)
{
    if (onOwnChangeMade != nullptr)
        onOwnChangeMade();

    deleteLegacyCopies (name);
    readCategoriesInBackground (relistUserPresetsNamed (name, written));

    // The folders' stamps now also cover whatever another process did at this
    // very moment: never trusted, their names are read before the next change.
    userPresets.changedHere();
}

void PresetManager::finishListingUserPresets (const juce::String& currentName)
{
    keepSettingsOfVanishedPreset (currentName);

    // The presets the header and a SAVE work on show their own categories at once.
    readCategoriesNow (currentPreset);
    readCategoriesNow (selectedPreset);
}

Preset* PresetManager::listUserPresetFile (const FolderListing::StampedFile& listed, UserPresetIndex::Files& previous, std::vector<CategoryRequest>& toRead)
{
    const auto& path = listed.file.getFullPathName();
    bool isNew = false;
    auto& known = userPresets.list (path, previous, isNew);

    if (known.preset == nullptr)
        known.preset = addToLists (Preset::createUserPreset (path, NameFold::toUpperCase (listed.file.getFileNameWithoutExtension()), userDirectory, known.categories));

    // The same version of the file keeps its categories, read or still being
    // read (the reader delivers them by path and stamp); another is read anew
    // (the preset shows the old ones meanwhile).
    if (isNew || known.stamp != listed.stamp)
    {
        known.stamp = listed.stamp;
        known.read = false;
        toRead.push_back ({ path, listed.stamp, nullptr });
    }

    return known.preset;
}

void PresetManager::removeUserPresets (const UserPresetIndex::Files& gone)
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
        favourites.remove (preset);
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
