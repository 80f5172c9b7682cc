#include "PresetFileText.h"

#include <filesystem>
#include <system_error>

namespace PresetFileText
{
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

juce::String readFile (const juce::File& file, juce::int64 sizeLimit)
{
    if (! isRegularFile (file) || file.getSize() > sizeLimit)
        return {};

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return {};

    return readStream (stream, sizeLimit);
}

juce::String readStream (juce::InputStream& stream, juce::int64 sizeLimit)
{
    juce::MemoryBlock bytes;

    if (stream.readIntoMemoryBlock (bytes, (ssize_t) sizeLimit + 1) > (size_t) sizeLimit)
        return {};

    // JUCE's conversion looks one character past the end of some texts (one
    // that is only a byte order mark): zeros after the text keep that read
    // inside the block.
    const auto size = (int) bytes.getSize();
    bytes.setSize (bytes.getSize() + 4, true);
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto isUtf16 = size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data) || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data));

    // Text that is not valid UTF-8 is a broken file, not something to guess at.
    if (! isUtf16 && ! juce::CharPointer_UTF8::isValidString (data, size))
        return {};

    return juce::String::createStringFromData (data, size);
}
} // namespace PresetFileText
