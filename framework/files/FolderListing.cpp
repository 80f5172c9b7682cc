#include "FolderListing.h"

#include "StrictUtf8.h"
#include "XmlCharacters.h"

#include <algorithm>

#if ! JUCE_WINDOWS
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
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

    bool matches (const juce::String& fileName) const { return matches (fileName.toUTF8()); }

    /** As juce::String's endsWith, or endsWithIgnoreCase where the file
        system ignores case, on zero-terminated UTF-8 read in place. */
    bool matches (juce::CharPointer_UTF8 fileName) const
    {
        const auto ignoreCase = ! juce::File::areFileNamesCaseSensitive();
        const auto suffixStart = suffix.toUTF8();
        auto end = fileName.findTerminatingNull();
        auto suffixEnd = suffixStart.findTerminatingNull();

        while (end > fileName && suffixEnd > suffixStart)
        {
            --end;
            --suffixEnd;

            if (ignoreCase ? end.toLowerCase() != suffixEnd.toLowerCase() : *end != *suffixEnd)
                return false;
        }

        return suffixEnd == suffixStart;
    }

private:
    juce::String suffix;
};

#if ! JUCE_WINDOWS
/** True for a name of printable ASCII and DEL only, as most are: strictly
    valid UTF-8 that XML can hold, told in one pass over the bytes. */
bool isPlainAscii (const char* name, size_t length) noexcept
{
    return std::all_of (name, name + length, [] (char c)
                        { return (unsigned char) c >= 0x20 && (unsigned char) c <= 0x7f; });
}

/** Calls visit (name, length, info) for each child of the folder of the
    wanted kind whose name every listing accepts: strictly valid UTF-8 that
    XML can hold and, for files, with the extension. info is what looking the
    child up found, or null when it was not looked up (the entry's own type
    sufficed) or could not be. */
template <typename Visit>
void forEachChild (const juce::File& folder, Wanted wanted, const juce::String& extension, bool stamped, Visit&& visit)
{
    if (folder == juce::File())
        return;

    const ExtensionTest hasExtension (extension);
    auto* directory = ::opendir (juce::File::addTrailingSeparator (folder.getFullPathName()).toRawUTF8());

    if (directory == nullptr)
        return;

    while (const auto* entry = ::readdir (directory))
    {
        const auto* name = entry->d_name;
        const auto length = std::strlen (name);

        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0)
            continue;

        const juce::CharPointer_UTF8 text (name);

        if (! isPlainAscii (name, length) && (! isStrictUtf8 (name, length) || ! XmlCharacters::areAllAllowed (text)))
            continue;

        if (wanted == Wanted::files && ! hasExtension.matches (text))
            continue;

        // One look-up relative to the open folder, following links as JUCE
        // does; what cannot be looked up counts as a file that is not a folder.
        // Without stamps, the entry's own type spares it where the file system
        // gives one (not for a link, which is followed).
        struct stat info;
        const auto typeIsKnown = ! stamped && (entry->d_type == DT_REG || entry->d_type == DT_DIR);
        const auto found = typeIsKnown || ::fstatat (::dirfd (directory), name, &info, 0) == 0;
        const auto isFolder = typeIsKnown ? entry->d_type == DT_DIR : found && S_ISDIR (info.st_mode);

        if (isFolder == (wanted == Wanted::folders))
            visit (name, length, found && ! typeIsKnown ? &info : nullptr);
    }

    ::closedir (directory);
}
#endif

std::vector<FolderListing::StampedFile> list (const juce::File& folder, Wanted wanted, const juce::String& extension, bool stamped)
{
    std::vector<FolderListing::StampedFile> children;

    if (folder == juce::File())
        return children;

#if JUCE_WINDOWS
    const ExtensionTest hasExtension (extension);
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

    forEachChild (folder, wanted, extension, stamped, [&] (const char* name, size_t length, const struct stat* info)
                  {
                      // Not getChildFile, which reads a leading "~" as the home folder.
                      children.push_back ({ juce::File::createFileWithoutCheckingPath (prefix + juce::String::fromUTF8 (name, (int) length)),
                                            info != nullptr ? FileStamp::fromStat (*info) : FileStamp() }); });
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

void forEachFilePath (const juce::File& folder, const juce::String& extension, const std::function<void (std::string_view path)>& visit)
{
#if JUCE_WINDOWS
    for (const auto& file : findFiles (folder, extension))
    {
        const auto& path = file.getFullPathName();
        visit ({ path.toRawUTF8(), path.getNumBytesAsUTF8() });
    }
#else
    // One buffer for every path: the folder's, then each name in turn.
    std::string path (juce::File::addTrailingSeparator (folder.getFullPathName()).toRawUTF8());
    const auto folderLength = path.size();

    forEachChild (folder, Wanted::files, extension, false, [&] (const char* name, size_t length, const struct stat*)
                  {
                      path.resize (folderLength);
                      path.append (name, length);
                      visit (path); });
#endif
}

std::vector<juce::File> findFolders (const juce::File& folder)
{
    return filesOf (list (folder, Wanted::folders, {}, false));
}
} // namespace FolderListing
