#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

/** The text of the plug-in's settings file: the XML format that
    juce::PropertiesFile has always written for it, so files written by
    earlier versions keep their values:

        <PROPERTIES>
          <VALUE name="favourites" val="FACTORY/PLATE&#10;"/>
        </PROPERTIES>

    A value that is itself XML may stand as the VALUE element's child instead
    of its "val" attribute (juce::PropertiesFile writes such values that way);
    it reads as that child's text on one line, nested elements indented.

    Pure functions, any thread except the audio thread (they allocate). */
namespace SettingsFileFormat
{
/** Name to value. A name that appears twice in a file keeps its last value. */
using Values = std::map<juce::String, juce::String>;

/** The values of a settings file's text, read by SafeXml; nothing when the
    text is refused or its root is not PROPERTIES. */
std::optional<Values> read (const juce::String& text);

/** The file's bytes for these values: UTF-8, each value in a "val" attribute.
    A character that XML cannot hold (see XmlCharacters) is written as U+FFFD:
    one such character must not make the whole file, and every other value in
    it, unreadable. */
juce::MemoryBlock write (const Values& values);

/** The bytes a value takes in what write makes of it, escaped as it writes
    it: each character's on its own, so a text's size is the sum of its parts'. */
juce::int64 writtenSizeOf (const juce::String& value);
} // namespace SettingsFileFormat
