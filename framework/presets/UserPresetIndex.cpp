/*
 * Keeps the user preset files last listed in a map by path, the older-location files that a newer
 * name hides in a map by name, and a digest of every path in both. A full listing starts with
 * startListing, which empties all three and hands back the old map so that list can move each
 * still-present file's node across. Saves and deletes call takeOut for a name's files before
 * listing them again. holdsTheListedFiles compares a fresh digest of the folders' paths with the
 * kept one, so the digest must change with every add to or removal from the maps.
 */
#include "UserPresetIndex.h"

#include "FileSystemHelpers.h"
#include "FolderListing.h"
#include "NameFold.h"
#include "PresetFolders.h"
#include "PresetOrder.h"

#include <algorithm>

std::vector<juce::File> UserPresetIndex::folders()
{
    return { getUserDataFolder ("Presets"), getUserDataFolder ({}) };
}

UserPresetIndex::Files UserPresetIndex::startListing (const std::vector<juce::File>& foldersToRead)
{
    // The old map goes to the caller and the moved-from one is cleared, so its state is known;
    // known is reset because list, emplace and hide add each path again as it is listed.
    auto previous = std::move (files);
    files.clear();
    files.reserve (previous.size());
    hidden.clear();
    known = {};
    // The stamps are taken before the folders are read, so a change made during the read still
    // counts as a change afterwards.
    folderChanges.readingNow (foldersToRead);
    return previous;
}

UserPresetIndex::File& UserPresetIndex::list (const juce::String& path, Files& previous, bool& isNew)
{
    // A file listed before moves over in its node: its path is neither copied
    // nor hashed for the map again.
    if (auto node = previous.extract (path); ! node.empty())
    {
        isNew = false;
        const auto inserted = files.insert (std::move (node));

        // Insertion fails when the path already has an entry here, for example one made by
        // entryFor. The extracted node is then dropped, the existing entry is returned, and the
        // path is not added to the digest twice.
        if (inserted.inserted)
            known.add (path);

        return inserted.position->second;
    }

    // isNew is true only when the path was in neither previous nor files.
    const auto [entry, made] = emplace (path);
    isNew = made;
    return entry;
}

UserPresetIndex::File& UserPresetIndex::entryFor (const juce::String& path)
{
    return emplace (path).first;
}

std::pair<UserPresetIndex::File&, bool> UserPresetIndex::emplace (const juce::String& path)
{
    const auto [position, made] = files.try_emplace (path);

    if (made)
        known.add (path);

    return { position->second, made };
}

UserPresetIndex::File* UserPresetIndex::find (const juce::String& path)
{
    const auto found = files.find (path);
    return found != files.end() ? &found->second : nullptr;
}

Preset* UserPresetIndex::presetOf (const juce::String& path) const
{
    const auto found = files.find (path);
    return found != files.end() ? found->second.preset : nullptr;
}

void UserPresetIndex::hide (const juce::String& name, const juce::File& file)
{
    hidden[name].push_back (file);
    known.add (file.getFullPathName());
}

std::vector<Preset*> UserPresetIndex::listedPresetsNamed (const juce::String& name) const
{
    auto named = presetsNamed (presets, name);
    // Keeps only the presets whose path is listed with that very preset, so a preset whose file is
    // no longer listed, or is listed with another preset, is left out.
    named.erase (std::remove_if (named.begin(), named.end(), [this] (const Preset* preset)
                                 { return presetOf (preset->path) != preset; }),
                 named.end());
    return named;
}

std::vector<juce::File> UserPresetIndex::filesNamed (const juce::String& name) const
{
    std::vector<juce::File> named;

    for (const auto* preset : listedPresetsNamed (name))
        named.push_back (juce::File::createFileWithoutCheckingPath (preset->path));

    if (const auto found = hidden.find (name); found != hidden.end())
        named.insert (named.end(), found->second.begin(), found->second.end());

    return named;
}

UserPresetIndex::Files UserPresetIndex::takeOut (const juce::String& name, const std::vector<juce::File>& filesOfName)
{
    Files taken;

    for (const auto& file : filesOfName)
    {
        if (auto node = files.extract (file.getFullPathName()); ! node.empty())
        {
            // Each path that leaves files or hidden also leaves the digest, so known keeps
            // matching exactly what both maps hold.
            known.remove (node.key());
            taken.insert (std::move (node));
        }
    }

    if (const auto found = hidden.find (name); found != hidden.end())
    {
        for (const auto& file : found->second)
            known.remove (file.getFullPathName());

        hidden.erase (found);
    }

    return taken;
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
    else
    {
        for (const auto& file : filesNamed (name))
            if (isDirectChildOf (file, folder))
                matching.push_back (file);
    }

    return matching;
}

juce::String UserPresetIndex::firstListedFileNameOf (const juce::String& name) const
{
    juce::String first;

    for (const auto* preset : listedPresetsNamed (name))
        if (const auto fileName = juce::File::createFileWithoutCheckingPath (preset->path).getFileName(); first.isEmpty() || fileName < first)
            first = fileName;

    return first;
}

bool UserPresetIndex::isUpToDate() const
{
    return ! folderChanges.mayHaveChanged (folders());
}

bool UserPresetIndex::holdsTheListedFiles (const juce::String& extension)
{
    const auto toRead = folders();
    FolderChangeCheck reading;
    reading.readingNow (toRead);

    // As a listing reads them: nothing at all without the presets folder.
    auto holds = files.empty() && hidden.empty();

    // The first folder is the presets folder. Without it nothing is read, and the index holds the
    // files only when it lists and hides nothing.
    if (toRead[0] != juce::File() && toRead[0].isDirectory())
    {
        PathSetDigest found;

        for (const auto& folder : toRead)
            FolderListing::forEachFilePath (folder, extension, [&found] (std::string_view path)
                                            { found.add (path); });

        holds = found == known;
    }

    // The new stamps are adopted only on a match, so isUpToDate then reports the folders as
    // unchanged.
    if (holds)
        folderChanges = reading;

    return holds;
}
