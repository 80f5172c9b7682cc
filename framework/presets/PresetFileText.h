#pragma once

#include <juce_core/juce_core.h>

/** Reading preset and pack files as text, with a size cap, before SafeXml
    parses them. Allocates: never on the audio thread. */
namespace PresetFileText
{
/** Larger files are not presets: they read as empty text. */
constexpr juce::int64 maximumSize = 1024 * 1024;

/** The file's text, read through SmallFileReader; empty when it is missing,
    not a regular file, larger than sizeLimit bytes, unreadable or not text. */
juce::String readFile (const juce::File& file, juce::int64 sizeLimit = maximumSize);

/** At most sizeLimit bytes of the stream as text; empty when it holds more
    or is neither valid UTF-8 nor UTF-16 with a byte order mark. */
juce::String readStream (juce::InputStream& stream, juce::int64 sizeLimit = maximumSize);

/** The bytes as text; empty when they are neither valid UTF-8 nor UTF-16 with a byte order mark. */
juce::String textOf (juce::MemoryBlock bytes);
} // namespace PresetFileText
