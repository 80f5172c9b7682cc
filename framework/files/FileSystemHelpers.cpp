#include "FileSystemHelpers.h"

#include <filesystem>
#include <system_error>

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

juce::File fileOf (const std::filesystem::path& path)
{
#if JUCE_WINDOWS
    return juce::File (juce::String (path.wstring().c_str()));
#else
    return juce::File (juce::String::fromUTF8 (path.c_str()));
#endif
}
} // namespace

bool isRegularFile (const juce::File& file)
{
    // status() follows links (stat on POSIX, _wstat on Windows) and never opens the file.
    std::error_code error;
    return file != juce::File() && std::filesystem::is_regular_file (pathOf (file), error);
}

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

bool ensureDirectoryExists (const juce::File& folder)
{
    if (folder == juce::File())
        return false;

    if (folder.exists())
        return true;

    // Another process (an instance in another host) may make it, or one of its
    // parents, at the same moment: the levels it made are there for a second try.
    return folder.createDirectory().wasOk() || folder.exists() || folder.createDirectory().wasOk();
}

bool isDirectChildOf (const juce::File& file, const juce::File& folder)
{
    return file != juce::File() && folder != juce::File() && file.getParentDirectory() == folder;
}
