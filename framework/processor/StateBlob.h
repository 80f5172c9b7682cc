#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The host-state blob: JUCE's binary XML form, byte for byte.

    offset 0: magic 0x21324356 (little-endian), offset 4: length L of the XML text (little-endian),
    offset 8: the single-line UTF-8 XML document, offset 8 + L: a zero byte.

    Both functions are pure and may run on any thread except the audio thread (they allocate).
*/
namespace StateBlob
{
constexpr juce::uint32 magicNumber = 0x21324356;

/** The largest blob read: far above any real state (under 1 KB), far below what would cost the
    host noticeable time or memory to parse. */
constexpr int maximumSize = 1 << 20;

/** Replaces destData with the blob of xml, in which every character that XML
    cannot hold (see XmlCharacters) is written as U+FFFD, so that read always
    takes it back. */
void write (const juce::XmlElement& xml, juce::MemoryBlock& destData);

/** Returns the document of a blob, or nullptr for anything malformed: no data, 8 bytes or fewer,
    more than maximumSize bytes (refused before anything is read), another magic, a length field of 0, negative or larger than the data that follows it, text that
    is not valid UTF-8 or holds a zero byte, or text that SafeXml refuses (malformed, too deeply
    nested, declaring entities). */
std::unique_ptr<juce::XmlElement> read (const void* data, int sizeInBytes);
} // namespace StateBlob
