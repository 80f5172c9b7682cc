/*
 * Lists the immediate children of a folder: either the files whose names end in "." plus an
 * extension, or the subfolders. On Windows the children come from JUCE's findChildFiles. Elsewhere
 * they are read with opendir and readdir, skipping "." and ".." and names that are not strict
 * UTF-8. Both paths keep only the entries that isWanted accepts, in the order the listing returns
 * them.
 */
#include "FolderListing.h"

#include "StrictUtf8.h"

#if ! JUCE_WINDOWS
#include <dirent.h>

#include <cstring>
#endif

namespace
{
enum class Wanted
{
    files,
    folders
};

bool hasExtension (const juce::String& fileName, const juce::String& extension)
{
    const auto suffix = "." + extension;
    // Case follows the file system, so where names ignore case, "Hall.XML" matches the extension
    // "xml".
    return juce::File::areFileNamesCaseSensitive() ? fileName.endsWith (suffix) : fileName.endsWithIgnoreCase (suffix);
}

bool isWanted (const juce::File& child, Wanted wanted, const juce::String& extension)
{
    if (wanted == Wanted::folders)
        return child.isDirectory();

    // A directory is never listed as a file, even when its name ends in the extension.
    return ! child.isDirectory() && hasExtension (child.getFileName(), extension);
}

std::vector<juce::File> list (const juce::File& folder, Wanted wanted, const juce::String& extension)
{
    std::vector<juce::File> children;

    // A default File with an empty path gives an empty list.
    if (folder == juce::File())
        return children;

#if JUCE_WINDOWS
    const auto type = wanted == Wanted::folders ? juce::File::findDirectories : juce::File::findFiles;

    for (const auto& child : folder.findChildFiles (type, false))
        if (isWanted (child, wanted, extension))
            children.push_back (child);
#else
    // The trailing separator lets each child's path be this prefix followed by its name.
    const auto prefix = juce::File::addTrailingSeparator (folder.getFullPathName());
    auto* directory = ::opendir (prefix.toRawUTF8());

    // A folder that cannot be opened gives an empty list.
    if (directory == nullptr)
        return children;

    while (const auto* entry = ::readdir (directory))
    {
        const auto* name = entry->d_name;
        const auto length = std::strlen (name);

        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0 || ! isStrictUtf8 (name, length))
            continue;

        // Not getChildFile, which reads a leading "~" as the home folder.
        const auto child = juce::File::createFileWithoutCheckingPath (prefix + juce::String::fromUTF8 (name, (int) length));

        if (isWanted (child, wanted, extension))
            children.push_back (child);
    }

    ::closedir (directory);
#endif

    return children;
}
} // namespace

namespace FolderListing
{
std::vector<juce::File> findFiles (const juce::File& folder, const juce::String& extension)
{
    return list (folder, Wanted::files, extension);
}

std::vector<juce::File> findFolders (const juce::File& folder)
{
    return list (folder, Wanted::folders, {});
}
} // namespace FolderListing
