#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The one reader for XML that comes from outside the plug-in: preset files,
    pack descriptions and host state blobs.

    Parsing is done by expat, and the juce::XmlElement tree is built from its
    events with an explicit stack, so nothing recurses with the input:
    - nesting deeper than maximumDepth refuses the document, which also keeps
      every later recursive walk of the tree (JUCE's destructor, writer and
      ValueTree conversion) far inside a 1 MB thread stack;
    - only the predefined entities and character references are expanded; a
      document that declares an entity, or refers to one that is not declared
      (in text, an attribute value or a default value, also behind an external
      DTD, where XML would let it pass), is refused; no external DTD or entity
      is ever read, and attribute defaults from a DTD are ignored, so a
      DOCTYPE line changes nothing;
    - an element with more than maximumAttributes attributes, or a document
      with more than maximumNames different tag and attribute names, is
      refused: JUCE looks attributes up one by one and keeps every name in a
      sorted global pool, both of which go quadratic on hostile input;
    - any malformed input is refused as a whole, and so is a document whose
      tree could not be built (an allocation that failed).

    The tree has the shape JUCE's own parser gives a valid document: comments
    and processing instructions are dropped, text between them and elements
    becomes text elements (left out when it is only whitespace), each CDATA
    section becomes a text element of its own.

    Pure functions, any thread except the audio thread (they allocate). */
namespace SafeXml
{
constexpr int maximumDepth = 128;
constexpr int maximumAttributes = 256;
constexpr int maximumNames = 4096;

/** The root element of a UTF-8 document, or nullptr when it is refused. */
std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes);

/** The same for text already in a juce::String. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);
} // namespace SafeXml
