#include "FolderChangeCheck.h"

namespace
{
/** Whether the folder changed so shortly before now that another change may
    still get the same time. A time on a whole second suggests a file system
    that keeps whole seconds (two, for FAT); the others keep at least a clock
    tick (up to about 16 ms). */
bool changedTooRecently (const FileStamp& stamp)
{
    if (stamp.size < 0)
        return false; // nothing there: making it gives it a stamp

#if JUCE_WINDOWS
    const auto modifiedMs = stamp.modified;
    const auto onWholeSecond = modifiedMs % 1000 == 0;
#else
    const auto modifiedMs = stamp.modified / 1000000;
    const auto onWholeSecond = stamp.modified % 1000000000 == 0;
#endif

    const auto margin = onWholeSecond ? 2000 : 100;
    return juce::Time::currentTimeMillis() - modifiedMs < margin;
}
} // namespace

void FolderChangeCheck::readingNow (const std::vector<juce::File>& folders)
{
    readings.clear();
    trusted = true;

    for (const auto& folder : folders)
    {
        readings.push_back ({ folder, FileStamp::of (folder) });
        trusted = trusted && ! changedTooRecently (readings.back().stamp);
    }
}

bool FolderChangeCheck::mayHaveChanged (const std::vector<juce::File>& folders) const
{
    if (! trusted || folders.size() != readings.size())
        return true;

    for (size_t i = 0; i < folders.size(); ++i)
        if (folders[i] != readings[i].folder || FileStamp::of (folders[i]) != readings[i].stamp)
            return true;

    return false;
}
