#include "PresetFileText.h"

#include <filesystem>
#include <system_error>

namespace PresetFileText
{
bool isRegularFile (const juce::File& file)
{
    // status() follows links (stat on POSIX, _wstat on Windows) and never opens the file.
    const auto& name = file.getFullPathName();
#if JUCE_WINDOWS
    const std::filesystem::path path (name.toWideCharPointer());
#else
    const std::filesystem::path path (name.toRawUTF8());
#endif
    std::error_code error;
    return name.isNotEmpty() && std::filesystem::is_regular_file (path, error);
}

juce::String readFile (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maximumSize)
        return {};

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return {};

    return readStream (stream);
}

juce::String readStream (juce::InputStream& stream)
{
    juce::MemoryBlock bytes;

    if (stream.readIntoMemoryBlock (bytes, maximumSize + 1) > (size_t) maximumSize)
        return {};

    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = (int) bytes.getSize();
    const auto isUtf16 = size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data) || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data));

    // Text that is not valid UTF-8 is a broken file, not something to guess at.
    if (! isUtf16 && ! juce::CharPointer_UTF8::isValidString (data, size))
        return {};

    return juce::String::createStringFromData (data, size);
}

namespace
{
    /** Cuts out the first declaration; returns false when there is none. */
    bool removeFirstDocumentType (juce::String& text)
    {
        const auto start = text.indexOf ("<!DOCTYPE");

        if (start < 0)
            return false;

        // The declaration ends at the first '>' outside its [internal subset]
        // and outside quoted text.
        int bracketDepth = 0;
        juce::juce_wchar quote = 0;

        for (int i = start + 9; i < text.length(); ++i)
        {
            const auto character = text[i];

            if (quote != 0)
            {
                if (character == quote)
                    quote = 0;
            }
            else if (character == '"' || character == '\'')
                quote = character;
            else if (character == '[')
                ++bracketDepth;
            else if (character == ']')
                bracketDepth = juce::jmax (0, bracketDepth - 1);
            else if (character == '>' && bracketDepth == 0)
            {
                text = text.substring (0, start) + text.substring (i + 1);
                return true;
            }
        }

        // An unterminated declaration: nothing after it can be trusted.
        text = text.substring (0, start);
        return true;
    }
} // namespace

juce::String withoutDocumentType (const juce::String& text)
{
    auto result = text;

    while (removeFirstDocumentType (result))
    {
    }

    return result;
}
} // namespace PresetFileText
