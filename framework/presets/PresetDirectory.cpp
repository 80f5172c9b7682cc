/*
 * Builds directory objects. The fixed types take their set names, whatever name is given. A folder
 * directory is named after its path's last component, upper-cased, and keeps the full path.
 */
#include "PresetDirectory.h"

#include "NameFold.h"

namespace
{
juce::String fixedDirectoryName (int type, juce::String givenName)
{
    switch (type)
    {
        case PresetDirectoryType::all:
            return "ALL";
        case PresetDirectoryType::user:
            return "USER";
        case PresetDirectoryType::favourites:
            return "FAVOURITES";
        default:
            return givenName;
    }
}
} // namespace

juce::String lastPathComponent (const juce::String& path)
{
    // The later of the two separators wins. For "C:\Packs/Warm" that is '/' at 8, which gives
    // "Warm". With no separator both lookups give -1, and substring(0) returns the whole path.
    const auto lastSeparator = juce::jmax (path.lastIndexOfChar ('\\'), path.lastIndexOfChar ('/'));
    return path.substring (lastSeparator + 1);
}

PresetDirectory::PresetDirectory (int type, juce::String directoryName)
    : PresetObject (fixedDirectoryName (type, std::move (directoryName)))
{
    isDirectory = 1;
    packInfo.directoryType = type;
}

PresetDirectory::PresetDirectory (const juce::String& folderPath)
    : PresetObject (NameFold::toUpperCase (lastPathComponent (folderPath)))
{
    isDirectory = 1;
    path = folderPath;
    packInfo.directoryType = PresetDirectoryType::folder;
}
