#pragma once

#include <juce_core/juce_core.h>

/** Writes a file so that it is either replaced whole or left as it was: the
    writer for preset files and for the plug-in's settings file.

    The bytes go to a temporary file beside the target whose name this process
    claims exclusively (creating it fails when the name exists, so two
    processes saving one name at once never share a temporary). The temporary
    is written in full, flushed to the disk, its size checked and its content
    read back and compared; then it replaces the target by a rename only, so
    the target is at every moment the old file or the new one, and on POSIX
    the folder is synced so that the rename survives a power cut. A replaced
    file keeps its permission bits. A short write (a file-size limit, a nearly
    full disk), a failed flush or a failed rename leaves the old file
    untouched, removes the temporary and reports why; a folder that fails to
    sync is reported too, with the new file in place.
    Touches the disk: never on the audio thread. */
namespace AtomicFileWriter
{
/** Ok, or a failure whose message says why in a few words fit for the user:
    "Not enough disk space" for a full disk, a quota or a file-size limit,
    otherwise the system's own words ("Permission denied", "Read-only file
    system"...). */
juce::Result replaceWithVerifiedBytes (const juce::File& target, const juce::MemoryBlock& bytes);
} // namespace AtomicFileWriter
