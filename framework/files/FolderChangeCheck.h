#pragma once

#include "FileStamp.h"

#include <juce_core/juce_core.h>

#include <vector>

/** Tells, without reading them, whether folders may have changed (a child
    made, removed or renamed) since they were read whole, by each folder's
    stamp (see FileStamp), which such a change renews.

    A folder's time has its file system's resolution (a clock tick; two
    seconds on some): a folder that had changed within that time before it was
    read may change again unseen under the same stamp, so such a reading is
    not trusted and the next check says the folders may have changed. After a
    change made here (changedHere), the folders count as read again, trusted
    when they had settled before it: a change another process makes at that
    very moment goes unseen until the folders change again.

    One stat a folder per call: never on the audio thread. Not thread-safe. */
class FolderChangeCheck
{
public:
    /** To be called just before the folders are read whole. */
    void readingNow (const std::vector<juce::File>& folders);

    /** False only when these are the folders last read, each still with the
        stamp it had then, and that reading is trusted. */
    bool mayHaveChanged (const std::vector<juce::File>& folders) const;

    /** True when none of the folders changed so recently that another change
        could still get the same time. */
    static bool haveSettled (const std::vector<juce::File>& folders);

    /** After this process changed children of the folders, which were read
        just before the change (mayHaveChanged was false) or whole again
        after it: they count as read as they are now, trusted when the
        reading before was (settledBefore: it was, or the folders had settled
        before the change). */
    void changedHere (bool settledBefore);

private:
    struct Reading
    {
        juce::File folder;
        FileStamp stamp;
    };

    std::vector<Reading> readings;
    bool trusted = false;
};
