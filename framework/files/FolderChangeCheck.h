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
    not trusted and the next check says the folders may have changed. A
    change made here (changedHere) leaves the folders changed too: a stamp
    taken after it would also cover a change another process made at that
    very moment, so only reading them whole again makes them known.

    One stat a folder per call: never on the audio thread. Not thread-safe. */
class FolderChangeCheck
{
public:
    /** To be called just before the folders are read whole. */
    void readingNow (const std::vector<juce::File>& folders);

    /** False only when these are the folders last read, each still with the
        stamp it had then, and that reading is trusted. */
    bool mayHaveChanged (const std::vector<juce::File>& folders) const;

    /** After this process changed children of the folders: they may have
        changed until they are read whole again (readingNow). */
    void changedHere() { trusted = false; }

private:
    struct Reading
    {
        juce::File folder;
        FileStamp stamp;
    };

    std::vector<Reading> readings;
    bool trusted = false;
};
