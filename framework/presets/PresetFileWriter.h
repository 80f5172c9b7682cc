#pragma once

#include <juce_core/juce_core.h>

/** Writes a file so that it is either replaced whole or left as it was.

    The bytes go to a temporary file beside the target; the temporary is
    flushed, its size checked and its content read back and compared before it
    replaces the target. A short write (a file-size limit, a nearly full disk),
    a failed flush or a failed rename leaves the old file untouched, removes the
    temporary and reports why. Touches the disk: never on the audio thread. */
namespace PresetFileWriter
{
/** Ok, or a failure whose message is a few words fit for the user. */
juce::Result replaceWithVerifiedBytes (const juce::File& target, const juce::MemoryBlock& bytes);
} // namespace PresetFileWriter
