#pragma once

#include <juce_core/juce_core.h>

/** The characters an XML 1.0 document can hold: tab, line feed, carriage
    return, U+0020-U+D7FF, U+E000-U+FFFD and U+10000-U+10FFFF. JUCE's writer
    puts any other character into a document as it is or as a character
    reference (&#1;), and SafeXml, like every XML reader, refuses such a
    document whole; so a name that holds one is never listed, and nothing is
    written with one. Pure functions, any thread except the audio thread
    (those that return or change text allocate). */
namespace XmlCharacters
{
bool isAllowed (juce::juce_wchar character) noexcept;

/** True when every character of the text is allowed. */
bool areAllAllowed (const juce::String& text) noexcept;

/** The same for zero-terminated UTF-8 (valid: see isStrictUtf8), read in place. */
bool areAllAllowed (juce::CharPointer_UTF8 text) noexcept;

/** True when every attribute value and text in the tree holds allowed characters only. */
bool areAllAllowed (const juce::XmlElement& root);

/** The text with every character that is not allowed replaced by U+FFFD. */
juce::String withDisallowedReplaced (const juce::String& text);

/** The same for every attribute value and text in the tree. */
void replaceDisallowed (juce::XmlElement& root);
} // namespace XmlCharacters
