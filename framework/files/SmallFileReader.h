#pragma once

#include <juce_core/juce_core.h>

/** Reads a small file that comes from outside the plug-in (a preset, the
    settings file, a pack's description, the user-dirs file) in one go, safely
    whatever stands at the path.

    The path is opened once, without blocking (a FIFO or a device opens at
    once instead of waiting for a writer) and never as a controlling terminal;
    every check is made on what was opened, not on the path, so a file swapped
    for something else after any earlier look at the path cannot slip through.
    Only a regular file (or a link to one) of at most maximumSize bytes is read.

    Touches the disk and allocates: any thread except the audio thread. */
namespace SmallFileReader
{
enum class Outcome
{
    read, ///< bytes holds the whole file
    missing, ///< nothing at the path, a link to nothing, or a folder on the way is missing
    notRegularFile, ///< a folder, a FIFO, a device or a socket: refused without being read
    tooLarge, ///< more than maximumSize bytes (also a file that grew past it while being read)
    failed ///< it could not be opened or read: errorMessage says why
};

struct Result
{
    Outcome outcome = Outcome::failed;
    juce::MemoryBlock bytes;
    /** The system's words for a failure ("Permission denied"...); empty otherwise. */
    juce::String errorMessage;

    bool wasRead() const noexcept { return outcome == Outcome::read; }
};

Result read (const juce::File& file, juce::int64 maximumSize);
} // namespace SmallFileReader
