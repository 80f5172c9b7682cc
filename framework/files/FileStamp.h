#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

#if ! JUCE_WINDOWS
struct stat;
#endif

/** Tells one version of a file from another without reading it: its size,
    its modification time and, where the file system has them, its device and
    file number (a file replaced by a rename gets a new number, so a rewrite
    within the clock's resolution still shows). Links are followed.

    Two stamps that differ mean the file changed; equal stamps mean it very
    probably did not. Touches the disk: never on the audio thread. */
struct FileStamp
{
    /** The file's stamp now; the default (size -1) when nothing can be read there. */
    static FileStamp of (const juce::File& file);

#if ! JUCE_WINDOWS
    /** The stamp of what a stat call (stat, fstatat) found. */
    static FileStamp fromStat (const struct stat& info);
#endif

    bool operator== (const FileStamp& other) const
    {
        return size == other.size && modified == other.modified && device == other.device && fileNumber == other.fileNumber;
    }

    bool operator!= (const FileStamp& other) const { return ! operator== (other); }

    std::int64_t size = -1;
    /** Nanoseconds where the system gives them, else milliseconds. */
    std::int64_t modified = 0;
    std::uint64_t device = 0;
    std::uint64_t fileNumber = 0;
};
