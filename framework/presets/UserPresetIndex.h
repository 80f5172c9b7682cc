#pragma once

#include "FileStamp.h"
#include "FolderChangeCheck.h"
#include "Preset.h"
#include "Utf8StringKey.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The user preset files as the preset manager last listed them: each listed
    file by its path (its preset, its stamp and what is known of its
    categories), every file of the user preset folders by the name it is
    listed under (or, behind a newer file of that name, would be), and whether
    the folders may have changed since they were read.

    A change made here (a save or a delete) is listed by its own files only;
    the folders then count as changed, because the stamps taken after it would
    also cover another process's change made at that very moment: the next
    change here reads them whole again (holdsTheListedFiles), and lists them
    again when they hold anything else.

    Message thread only. Touches the disk only where said. */
class UserPresetIndex
{
public:
    /** A listed user preset file: its preset and what is known of its
        categories, for one version (stamp) of the file. */
    struct File
    {
        Preset* preset = nullptr;
        FileStamp stamp;
        /** False until read: the reader has been asked for them. */
        bool read = false;
        std::vector<juce::String> categories;
    };

    using Files = Utf8StringMap<File>;

    /** The presets folder, then the older location of user presets. Makes them when missing. */
    static std::vector<juce::File> folders();

    /** Before the folders are read whole: the files listed until now (taken
        out, by path), and the folders' stamps as they are about to be read. */
    Files startListing (const std::vector<juce::File>& folders);

    /** Every listed file, by path. */
    Files& listed() { return files; }
    const Files& listed() const { return files; }

    /** The preset of a listed file; null when the path is not listed. */
    Preset* presetOf (const juce::String& path) const;

    /** While listing: a file of the older location that a newer file's name hides. */
    void hide (const juce::String& name, const juce::File& file) { hidden.emplace_back (name, file); }

    /** The files of the name they are (or, hidden, would be) listed under. */
    std::vector<juce::File>& filesNamed (const juce::String& name) { return named()[name]; }
    void forgetName (const juce::String& name) { named().erase (name); }

    /** The files of that listed name directly in the folder: from the index
        when it is up to date, else read from the folder now. */
    std::vector<juce::File> filesNamedIn (const juce::File& folder, const juce::String& name, const juce::String& extension, bool upToDate) const;

    /** The first file name (by code points) among the listed files of that name; empty when none. */
    juce::String firstListedFileNameOf (const juce::String& name) const;

    /** Whether nothing can have changed the folders since they were listed
        or read whole (holdsTheListedFiles). Stats them, reads nothing. */
    bool isUpToDate() const;

    /** Reads the folders whole (the names, not the files) and tells whether
        they hold exactly the listed files; they count as read now either way,
        so when they do not, list them again. (A listed file another process
        rewrote in place keeps its categories until its name is listed again.) */
    bool holdsTheListedFiles (const juce::String& extension);

    /** After a change made here: the folders count as changed (see the class). */
    void changedHere() { folderChanges.changedHere(); }

private:
    using ByName = Utf8StringMap<std::vector<juce::File>>;

    /** The files by name, made from the listing when first asked for (a save or a delete), not at start-up. */
    ByName& named() const;

    Files files;
    std::vector<std::pair<juce::String, juce::File>> hidden;
    mutable ByName byName;
    mutable bool byNameIsMade = false;
    FolderChangeCheck folderChanges;
};
