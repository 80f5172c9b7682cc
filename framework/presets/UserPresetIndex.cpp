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
    byName.clear();
    folderChanges.readingNow (foldersToRead);
    return previous;
}

Preset* UserPresetIndex::presetOf (const juce::String& path) const
{
    const auto found = files.find (path);
    return found != files.end() ? found->second.preset : nullptr;
}

std::vector<juce::File> UserPresetIndex::filesNamedIn (const juce::File& folder, const juce::String& name, const juce::String& extension, bool upToDate) const
{
    std::vector<juce::File> named;

    if (! upToDate)
    {
        for (const auto& file : FolderListing::findFiles (folder, extension))
            if (NameFold::toUpperCase (file.getFileNameWithoutExtension()) == name)
                named.push_back (file);
    }
    else if (const auto found = byName.find (name); found != byName.end())
    {
        for (const auto& file : found->second)
            if (isDirectChildOf (file, folder))
                named.push_back (file);
    }

    return named;
}

juce::String UserPresetIndex::firstListedFileNameOf (const juce::String& name) const
{
    juce::String first;

    if (const auto found = byName.find (name); found != byName.end())
        for (const auto& file : found->second)
            if (files.count (file.getFullPathName()) > 0 && (first.isEmpty() || file.getFileName() < first))
                first = file.getFileName();

    return first;
}

UserPresetIndex::BeforeChange UserPresetIndex::beforeChange() const
{
    return { ! folderChanges.mayHaveChanged (folders()) };
}
