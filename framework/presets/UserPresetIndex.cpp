#include "UserPresetIndex.h"

#include "FileSystemHelpers.h"
#include "FolderListing.h"
#include "NameFold.h"
#include "PresetFolders.h"

std::vector<juce::File> UserPresetIndex::folders()
{
    return { getUserDataFolder ("Presets"), getUserDataFolder ({}) };
}

UserPresetIndex::Files UserPresetIndex::startListing (const std::vector<juce::File>& foldersToRead)
{
    auto previous = std::move (files);
    files.clear();
    files.reserve (previous.size());
    hidden.clear();
    byName.clear();
    byNameIsMade = false;
    folderChanges.readingNow (foldersToRead);
    return previous;
}

UserPresetIndex::ByName& UserPresetIndex::named() const
{
    if (! byNameIsMade)
    {
        byName.reserve (files.size() + hidden.size());

        for (const auto& [path, file] : files)
            if (file.preset != nullptr)
                byName[file.preset->name].push_back (juce::File::createFileWithoutCheckingPath (path));

        for (const auto& [name, file] : hidden)
            byName[name].push_back (file);

        byNameIsMade = true;
    }

    return byName;
}

Preset* UserPresetIndex::presetOf (const juce::String& path) const
{
    const auto found = files.find (path);
    return found != files.end() ? found->second.preset : nullptr;
}

std::vector<juce::File> UserPresetIndex::filesNamedIn (const juce::File& folder, const juce::String& name, const juce::String& extension, bool upToDate) const
{
    std::vector<juce::File> matching;

    if (! upToDate)
    {
        for (const auto& file : FolderListing::findFiles (folder, extension))
            if (NameFold::toUpperCase (file.getFileNameWithoutExtension()) == name)
                matching.push_back (file);
    }
    else if (const auto found = named().find (name); found != byName.end())
    {
        for (const auto& file : found->second)
            if (isDirectChildOf (file, folder))
                matching.push_back (file);
    }

    return matching;
}

juce::String UserPresetIndex::firstListedFileNameOf (const juce::String& name) const
{
    juce::String first;

    if (const auto found = named().find (name); found != byName.end())
        for (const auto& file : found->second)
            if (files.count (file.getFullPathName()) > 0 && (first.isEmpty() || file.getFileName() < first))
                first = file.getFileName();

    return first;
}

bool UserPresetIndex::isUpToDate() const
{
    return ! folderChanges.mayHaveChanged (folders());
}

bool UserPresetIndex::holdsTheListedFiles (const juce::String& extension)
{
    const auto toRead = folders();
    folderChanges.readingNow (toRead);

    // As a listing reads them: nothing at all without the presets folder. A
    // hidden file of the older location (a newer one has its name) is not
    // listed, so it too sends the caller to list them again.
    if (toRead[0] == juce::File() || ! toRead[0].isDirectory())
        return files.empty();

    size_t found = 0;

    for (const auto& folder : toRead)
    {
        for (const auto& file : FolderListing::findFiles (folder, extension))
        {
            if (files.count (file.getFullPathName()) == 0)
                return false;

            ++found;
        }
    }

    return found == files.size();
}
