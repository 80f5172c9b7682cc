/*
 * Checks StateBlob's binary state format. write turns an XML element into four magic bytes, a
 * four-byte little-endian length, the XML as one line of UTF-8 that starts with its declaration,
 * and a closing zero byte, and the result must equal what juce::AudioProcessor::copyXmlToBinary
 * makes. read must give back the same element. It must return null for each malformed blob built
 * here from a good one, for a blob one byte over StateBlob::maximumSize, and for text that is not
 * XML.
 */
#include "StateBlob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
// Parses the test's XML text and writes it into a fresh block; every text passed here is
// well-formed, so the parsed pointer is never null.
juce::MemoryBlock blobOf (const juce::String& xmlText)
{
    juce::MemoryBlock blob;
    StateBlob::write (*juce::parseXML (xmlText), blob);
    return blob;
}

// Overwrites bytes 4 to 7, the length field, in the machine's own byte order, and leaves the rest
// of the blob as it was.
void setLengthField (juce::MemoryBlock& blob, juce::uint32 length)
{
    std::memcpy (static_cast<char*> (blob.getData()) + 4, &length, 4);
}
} // namespace

TEST (StateBlob, WritesMagicLengthSingleLineXmlAndZero)
{
    const auto blob = blobOf ("<Parameters PresetName=\"DEFAULT\">\n  <PARAM id=\"A\" value=\"1.5\"/>\n</Parameters>");
    const auto* bytes = static_cast<const unsigned char*> (blob.getData());

    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    // The length counts only the text. A blob of 100 bytes has 100 - 9 = 91, which leaves out the
    // 4 magic bytes, the 4 length bytes and the final zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    // The text starts after the 8-byte header and stops just before the closing zero byte.
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), (int) blob.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsChar ('\n'));

    // A blob equal byte for byte to JUCE's own means state saved either way reads back the same.
    juce::MemoryBlock juceBlob;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), juceBlob);
    EXPECT_EQ (blob, juceBlob);
}

TEST (StateBlob, ReadsWhatItWrote)
{
    // The ampersand is escaped in the source, so getting a bare "&" back shows that escaping
    // survives the round trip.
    const auto blob = blobOf ("<Parameters PresetName=\"Hall &amp; More\"><PARAM id=\"A\" value=\"2\"/></Parameters>");
    const auto xml = StateBlob::read (blob.getData(), (int) blob.getSize());

    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (xml->getStringAttribute ("PresetName"), "Hall & More");
    EXPECT_EQ (xml->getChildByName ("PARAM")->getDoubleAttribute ("value"), 2.0);
}

TEST (StateBlob, RejectsMalformedBlobs)
{
    const auto good = blobOf ("<Parameters><PARAM id=\"A\" value=\"2\"/></Parameters>");
    const auto goodSize = (int) good.getSize();

    // Each copy below breaks exactly one thing in an otherwise good blob.
    auto withMagic = good;
    static_cast<char*> (withMagic.getData())[0] = 0x57;

    auto zeroLength = good;
    setLengthField (zeroLength, 0);

    auto negativeLength = good;
    // Read as a signed 32-bit number, this length is negative.
    setLengthField (negativeLength, 0x80000010u);

    auto overlongLength = good;
    // The whole size is 9 more than the text really holds, so this length runs past the end of the
    // blob.
    setLengthField (overlongLength, (juce::uint32) goodSize);

    auto withZeroInside = good;
    // Offset 20 lies inside the XML declaration, because the text starts at offset 8.
    static_cast<char*> (withZeroInside.getData())[20] = 0;

    auto badUtf8 = good;
    // The byte 0xff never occurs in UTF-8. Five bytes from the end is still inside the text, ahead
    // of the closing zero.
    static_cast<unsigned char*> (badUtf8.getData())[goodSize - 5] = 0xff;

    struct Case
    {
        const char* name;
        const void* data;
        int size;
    };

    // The "truncated" case keeps the good length field but passes 12 fewer bytes than that length
    // needs.
    for (const auto& c : { Case { "null", nullptr, 100 },
                           Case { "empty", good.getData(), 0 },
                           Case { "eight bytes", good.getData(), 8 },
                           Case { "another magic", withMagic.getData(), goodSize },
                           Case { "zero length", zeroLength.getData(), goodSize },
                           Case { "length with top bit", negativeLength.getData(), goodSize },
                           Case { "length past the end", overlongLength.getData(), goodSize },
                           Case { "truncated", good.getData(), goodSize - 12 },
                           Case { "zero byte in the text", withZeroInside.getData(), goodSize },
                           Case { "invalid UTF-8", badUtf8.getData(), goodSize } })
    {
        EXPECT_EQ (StateBlob::read (c.data, c.size), nullptr) << c.name;
    }

    // The cap is decided on the size alone, before anything is read.
    const auto sized = [] (int size)
    {
        // Measures the blob made with an empty attribute, then pads the attribute with single-byte
        // "x" characters so the blob is exactly the asked size. For a size s, the padding is s
        // minus that overhead.
        const auto head = juce::String ("<Parameters PresetName=\"");
        const auto tail = juce::String ("\"/>");
        const auto overhead = (int) blobOf (head + tail).getSize();
        return blobOf (head + juce::String::repeatedString ("x", size - overhead) + tail);
    };
    // A blob exactly at the cap must still be read, and one a single byte larger must not be.
    const auto atTheCap = sized (StateBlob::maximumSize);
    const auto aboveTheCap = sized (StateBlob::maximumSize + 1);
    ASSERT_EQ (atTheCap.getSize(), (size_t) StateBlob::maximumSize);
    ASSERT_EQ (aboveTheCap.getSize(), (size_t) StateBlob::maximumSize + 1);
    EXPECT_NE (StateBlob::read (atTheCap.getData(), (int) atTheCap.getSize()), nullptr);
    EXPECT_EQ (StateBlob::read (aboveTheCap.getData(), (int) aboveTheCap.getSize()), nullptr);

    // The prefix, a matching length field and the trailing zero are all in place, but the text is
    // not XML, so only the parse can reject it.
    const auto notXml = juce::String ("VC2!") + "....this is not xml at all";
    // The +1 keeps the UTF-8 string's terminating zero as the blob's last byte.
    juce::MemoryBlock notXmlBlob (notXml.toRawUTF8(), notXml.getNumBytesAsUTF8() + 1);
    setLengthField (notXmlBlob, (juce::uint32) notXmlBlob.getSize() - 9);
    EXPECT_EQ (StateBlob::read (notXmlBlob.getData(), (int) notXmlBlob.getSize()), nullptr);
}
