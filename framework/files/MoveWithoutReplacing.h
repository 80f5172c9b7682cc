#pragma once

#include <juce_core/juce_core.h>

/** Renames a file within its file system, never replacing anything at the new
    name: false, with the file left where it is, when something is there
    already, or the system cannot rename without replacing (a file system
    without the call), or the rename fails. The check and the rename are one
    step of the system's, so another process that makes the name meanwhile
    keeps its file. Touches the disk: never on the audio thread. */
bool moveWithoutReplacing (const juce::File& from, const juce::File& to);
