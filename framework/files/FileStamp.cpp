/*
 * Builds a file's stamp. On Windows it uses JUCE's size and its modification time in milliseconds;
 * elsewhere one stat call, which follows links, fills the size, the nanosecond time, the device
 * and the file number.
 */
#include "FileStamp.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

FileStamp FileStamp::of (const juce::File& file)
{
    FileStamp stamp;

    // An empty path keeps the default stamp (size -1) and is never looked up.
    if (file == juce::File())
        return stamp;

#if JUCE_WINDOWS
    if (file.exists())
    {
        stamp.size = file.getSize();
        stamp.modified = file.getLastModificationTime().toMilliseconds();
    }
#else
    struct stat info;

    if (::stat (file.getFullPathName().toRawUTF8(), &info) == 0)
        stamp = fromStat (info);
#endif

    return stamp;
}

#if ! JUCE_WINDOWS
FileStamp FileStamp::fromStat (const struct stat& info)
{
    FileStamp stamp;
    stamp.size = (std::int64_t) info.st_size;
#if JUCE_MAC
    // Seconds are scaled to nanoseconds before adding the fraction, so 2 s and 500 ns give
    // 2000000500.
    stamp.modified = (std::int64_t) info.st_mtimespec.tv_sec * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    stamp.modified = (std::int64_t) info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec;
#endif
    stamp.device = (std::uint64_t) info.st_dev;
    stamp.fileNumber = (std::uint64_t) info.st_ino;
    return stamp;
}
#endif
