#include "StateBlob.h"

#include "SafeXml.h"
#include "XmlCharacters.h"

#include <cstring>

namespace StateBlob
{
void write (const juce::XmlElement& xml, juce::MemoryBlock& destData)
{
    destData.reset();

    // A character that XML cannot hold would make the whole state unreadable:
    // it is written as U+FFFD instead (the parameters come back; at worst a
    // name does not match any preset).
    std::unique_ptr<juce::XmlElement> replaced;

    if (! XmlCharacters::areAllAllowed (xml))
    {
        replaced = std::make_unique<juce::XmlElement> (xml);
        XmlCharacters::replaceDisallowed (*replaced);
    }

    {
        juce::MemoryOutputStream out (destData, false);
        out.writeInt ((int) magicNumber);
        out.writeInt (0);
        (replaced != nullptr ? *replaced : xml).writeTo (out, juce::XmlElement::TextFormat().singleLine());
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
