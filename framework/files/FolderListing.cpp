#include "FolderListing.h"

#include "StrictUtf8.h"
#include "XmlCharacters.h"

#if ! JUCE_WINDOWS
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#endif

namespace
{
enum class Wanted
{
    files,
    folders
};

/** Tells a file name with the wanted extension (built once for a listing). */
class ExtensionTest
{
public:
    explicit ExtensionTest (const juce::String& extension) : suffix ("." + extension) {}

    bool matches (const juce::String& fileName) const
    {
        return juce::File::areFileNamesCaseSensitive() ? fileName.endsWith (suffix) : fileName.endsWithIgnoreCase (suffix);
    }

private:
    juce::String suffix;
};

std::vector<FolderListing::StampedFile> list (const juce::File& folder, Wanted wanted, const juce::String& extension, bool stamped)
{
    std::vector<FolderListing::StampedFile> children;

    if (folder == juce::File())
        return children;

    const ExtensionTest hasExtension (extension);

#if JUCE_WINDOWS
    const auto type = wanted == Wanted::folders ? juce::File::findDirectories : juce::File::findFiles;

    for (const auto& child : folder.findChildFiles (type, false))
    {
        if (! XmlCharacters::areAllAllowed (child.getFileName()))
            continue;

        const auto isFolder = child.isDirectory();

        if (wanted == Wanted::folders ? isFolder : (! isFolder && hasExtension.matches (child.getFileName())))
            children.push_back ({ child, stamped ? FileStamp::of (child) : FileStamp() });
    }
#else
    const auto prefix = juce::File::addTrailingSeparator (folder.getFullPathName());
    auto* directory = ::opendir (prefix.toRawUTF8());

    if (directory == nullptr)
        return children;

    while (const auto* entry = ::readdir (directory))
    {
        const auto* name = entry->d_name;
        const auto length = std::strlen (name);

        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0 || ! isStrictUtf8 (name, length))
            continue;

        const auto fileName = juce::String::fromUTF8 (name, (int) length);

        if (! XmlCharacters::areAllAllowed (fileName) || (wanted == Wanted::files && ! hasExtension.matches (fileName)))
            continue;

        // One look-up relative to the open folder, following links as JUCE
        // does; what cannot be looked up counts as a file that is not a folder.
        // Without stamps, the entry's own type spares it where the file system
        // gives one (not for a link, which is followed).
        struct stat info;
        const auto typeIsKnown = ! stamped && (entry->d_type == DT_REG || entry->d_type == DT_DIR);
        const auto found = typeIsKnown || ::fstatat (::dirfd (directory), name, &info, 0) == 0;
        const auto isFolder = typeIsKnown ? entry->d_type == DT_DIR : found && S_ISDIR (info.st_mode);

        if (isFolder != (wanted == Wanted::folders))
            continue;

        // Not getChildFile, which reads a leading "~" as the home folder.
        children.push_back ({ juce::File::createFileWithoutCheckingPath (prefix + fileName),
                              found && ! typeIsKnown ? FileStamp::fromStat (info) : FileStamp() });
    }

    ::closedir (directory);
#endif

    return children;
}

std::vector<juce::File> filesOf (std::vector<FolderListing::StampedFile> stamped)
{
    std::vector<juce::File> files;
    files.reserve (stamped.size());

    for (auto& entry : stamped)
        files.push_back (std::move (entry.file));

    return files;
}
} // namespace

namespace FolderListing
{
std::vector<juce::File> findFiles (const juce::File& folder, const juce::String& extension)
{
    return filesOf (list (folder, Wanted::files, extension, false));
}

std::vector<StampedFile> findStampedFiles (const juce::File& folder, const juce::String& extension)
{
    return list (folder, Wanted::files, extension, true);
}

std::vector<juce::File> findFolders (const juce::File& folder)
{
    return filesOf (list (folder, Wanted::folders, {}, false));
}
} // namespace FolderListing
