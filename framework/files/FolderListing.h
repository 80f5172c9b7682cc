#pragma once

#include "FileStamp.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <string_view>
#include <vector>

/** Lists the direct children of a folder on disk.

    On Linux and macOS a name on disk is any bytes, and JUCE's own listing
    (juce::File::findChildFiles) turns each into a juce::String, which writes
    past its buffer for an overlong UTF-8 form; so these list with
    opendir/readdir and skip every name that is not strictly valid UTF-8
    (see isStrictUtf8): such a file is not shown at all. On Windows names are
    UTF-16 and JUCE's listing is used as it is. On every platform a name that
    XML cannot hold (a control character, U+FFFE, see XmlCharacters) is
    skipped too: the preset names end up in the host's state and the settings
    file, which such a character would make unreadable.

    Links are followed, as JUCE does. The order is the file system's. A
    missing or unreadable folder lists nothing. Touches the disk: never on the
    audio thread. */
namespace FolderListing
{
/** Every child that is not a folder and whose name ends in "." + extension
    (compared ignoring case where the file system does). */
std::vector<juce::File> findFiles (const juce::File& folder, const juce::String& extension);

/** A listed file with its stamp, taken while listing. */
struct StampedFile
{
    juce::File file;
    FileStamp stamp;
};

/** As findFiles, each with its stamp (one look-up a file, relative to the
    open folder: cheaper than stamping each file by its path afterwards). */
std::vector<StampedFile> findStampedFiles (const juce::File& folder, const juce::String& extension);

/** Calls visit with the full path of each file findFiles would list (as
    UTF-8 bytes that are good only during the call), in the same order,
    without making a juce::String for it and, where the file system gives
    each entry's type, without a look-up a file: for comparing a large
    folder's names with what is known of them. */
void forEachFilePath (const juce::File& folder, const juce::String& extension, const std::function<void (std::string_view path)>& visit);

/** Every child that is a folder. */
std::vector<juce::File> findFolders (const juce::File& folder);
} // namespace FolderListing
