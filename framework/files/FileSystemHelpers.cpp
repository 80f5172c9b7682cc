#include "FileSystemHelpers.h"

#include <filesystem>
#include <system_error>
#include <vector>

#if JUCE_WINDOWS
#include "WindowsHeaders.h"
#endif

namespace
{
std::filesystem::path pathOf (const juce::File& file)
{
    const auto& name = file.getFullPathName();
#if JUCE_WINDOWS
    return std::filesystem::path (name.toWideCharPointer());
#else
    return std::filesystem::path (name.toRawUTF8());
#endif
}

#if ! JUCE_WINDOWS
juce::File fileOf (const std::filesystem::path& path)
{
    return juce::File (juce::String::fromUTF8 (path.c_str()));
}
#endif
} // namespace

bool isRegularFile (const juce::File& file)
{
    // status() follows links (stat on POSIX, _wstat on Windows) and never opens the file.
    std::error_code error;
    return file != juce::File() && std::filesystem::is_regular_file (pathOf (file), error);
}

#if JUCE_WINDOWS
// MinGW's std::filesystem sees no links on Windows (its lstat is stat): the system is asked instead.

bool isAnythingAt (const juce::File& file)
{
    if (file == juce::File())
        return false;

    // Never follows a link at the path itself, so a link to nothing is there too.
    if (GetFileAttributesW (file.getFullPathName().toWideCharPointer()) != INVALID_FILE_ATTRIBUTES)
        return true;

    // A path that cannot be looked at (a folder on the way that cannot be searched) may hold something.
    const auto error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

juce::File finalTargetOfLink (const juce::File& file)
{
    if (file == juce::File())
        return file;

    // Opening follows every link on the way (a symbolic link, a junction), whether or not the
    // path carries the reparse-point attribute: Wine gives the links of the file system below it
    // none. No access is asked for, so a file that this user may not read opens all the same;
    // backup semantics let a folder open too.
    const auto handle = CreateFileW (file.getFullPathName().toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
        return file;

    std::vector<wchar_t> name (MAX_PATH + 1);
    auto length = GetFinalPathNameByHandleW (handle, name.data(), (DWORD) name.size(), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);

    // Too small: the length returned counts the terminating zero.
    if (length >= name.size())
    {
        name.resize (length + 1);
        length = GetFinalPathNameByHandleW (handle, name.data(), (DWORD) name.size(), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }

    CloseHandle (handle);

    if (length == 0 || length >= name.size())
        return file;

    // The name comes as "\\?\C:\..." or "\\?\UNC\server\share\...": the usual forms are given back.
    auto target = juce::String (name.data(), (size_t) length);

    if (target.startsWith ("\\\\?\\UNC\\"))
        target = "\\\\" + target.substring (8);
    else if (target.startsWith ("\\\\?\\"))
        target = target.substring (4);

    return juce::File (target);
}
#else
bool isAnythingAt (const juce::File& file)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status (pathOf (file), error);

    // A path that cannot be looked at (a folder on the way that cannot be searched) may hold something.
    return file != juce::File() && (std::filesystem::exists (status) || (error && status.type() != std::filesystem::file_type::not_found));
}

juce::File finalTargetOfLink (const juce::File& file)
{
    if (file == juce::File())
        return file;

    std::error_code error;
    const auto path = pathOf (file);

    if (! std::filesystem::is_symlink (std::filesystem::symlink_status (path, error)))
        return file;

    const auto target = std::filesystem::canonical (path, error);
    return error ? file : fileOf (target);
}
#endif

bool ensureDirectoryExists (const juce::File& folder)
{
    if (folder == juce::File())
        return false;

    if (folder.exists())
        return true;

    // Other processes (instances in other hosts) may make the same levels at the same moment,
    // and JUCE's createDirectory fails when a level appears between its check and its mkdir.
    // Here the missing levels are made one by one from the top, and whether a level failed to
    // be made does not matter, only whether it is there: whoever made it, it counts as made.
    // The walk up ends at the root, even one that is not there (a drive letter of nothing).
    std::vector<juce::File> missing;

    for (auto level = folder; ! level.isDirectory() && level.getParentDirectory() != level; level = level.getParentDirectory())
        missing.push_back (level);

    for (auto level = missing.rbegin(); level != missing.rend(); ++level)
    {
        std::error_code ignored;
        std::filesystem::create_directory (pathOf (*level), ignored);
    }

    // A file in the way leaves the levels below it unmade; a file made at the path meanwhile is there too.
    return folder.exists();
}

bool isDirectChildOf (const juce::File& file, const juce::File& folder)
{
    return file != juce::File() && folder != juce::File() && file.getParentDirectory() == folder;
}
