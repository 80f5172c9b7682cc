#pragma once

#include <juce_core/juce_core.h>

/** Small questions about paths and the one folder maker, shared by the preset
    folders and the settings file. They touch the file system (never opening
    a file): message thread or background threads, never the audio thread. */

/** True when the path names a regular file, or a link to one, checked without opening it:
    opening a FIFO or a device can block for ever or have effects of its own. */
bool isRegularFile (const juce::File& file);

/** True when anything is at the path: a file of any kind, a folder, or a link, even one to nothing. */
bool isAnythingAt (const juce::File& file);

/** The file a symbolic link names in the end (every link on the way followed),
    or the file itself when it is not a link or the link leads nowhere. On
    Windows: the system's final path of the file, links of folders on the way
    followed too, or the file itself when that cannot be had. */
juce::File finalTargetOfLink (const juce::File& file);

/** Creates the folder (and its parents) when nothing exists at the path; a level
    that another process makes at the same moment counts as made. False when the
    path is empty or creating it failed; true when a folder, or even a file,
    already exists there. */
bool ensureDirectoryExists (const juce::File& folder);

/** True when file is a direct child of folder (and neither is empty). */
bool isDirectChildOf (const juce::File& file, const juce::File& folder);
