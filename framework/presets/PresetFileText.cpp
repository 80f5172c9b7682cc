#include "PresetFileText.h"

#include "SmallFileReader.h"

namespace PresetFileText
{
juce::String readFile (const juce::File& file, juce::int64 sizeLimit)
{
    auto read = SmallFileReader::read (file, sizeLimit);
    return read.wasRead() ? textOf (std::move (read.bytes)) : juce::String();
}

juce::String readStream (juce::InputStream& stream, juce::int64 sizeLimit)
{
    juce::MemoryBlock bytes;

    if (stream.readIntoMemoryBlock (bytes, (ssize_t) sizeLimit + 1) > (size_t) sizeLimit)
        return {};

    return textOf (std::move (bytes));
}

juce::String textOf (juce::MemoryBlock bytes)
{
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
