#include "StateBlob.h"

#include "SafeXml.h"

#include <cstring>

namespace StateBlob
{
void write (const juce::XmlElement& xml, juce::MemoryBlock& destData)
{
    destData.reset();

    {
        juce::MemoryOutputStream out (destData, false);
        out.writeInt ((int) magicNumber);
        out.writeInt (0);
        xml.writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }

    const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) destData.getSize() - 9);
    std::memcpy (static_cast<char*> (destData.getData()) + 4, &length, sizeof (length));
}

std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || sizeInBytes > maximumSize)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magicNumber)
        return nullptr;

    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0 || length > sizeInBytes - 8)
        return nullptr;

    const auto* text = bytes + 8;

    if (std::memchr (text, 0, (size_t) length) != nullptr || ! juce::CharPointer_UTF8::isValidString (text, length))
        return nullptr;

    return SafeXml::parse (text, (size_t) length);
}
} // namespace StateBlob
