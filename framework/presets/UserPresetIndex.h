#pragma once

#include "FileStamp.h"
#include "FolderChangeCheck.h"
#include "PathSetDigest.h"
#include "Preset.h"
#include "Utf8StringKey.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** The user preset files as the preset manager last listed them: each listed
    file by its path (its preset, its stamp and what is known of its
    categories), the files of the older location that a newer file's name
    hides, and whether the folders may have changed since they were read.
    The files of a name are found through the manager's presets, which are
    kept sorted by name (see comparePresets): nothing is kept by name for a
    library that is never saved into.

    A change made here (a save or a delete) is listed by its own files only;
    the folders then count as changed, because the stamps taken after it would
    also cover another process's change made at that very moment: the next
    change here reads their names (holdsTheListedFiles), and lists them again
    when they hold anything else. Reading the names compares them with a
    digest of the files known, kept as files are listed, hidden and taken out
    (see PathSetDigest): no file is looked up or read.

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

    /** presetsInListOrder: the manager's presets, always sorted by
        comparePresets when this is asked for the files of a name. */
    explicit UserPresetIndex (const std::vector<Preset*>& presetsInListOrder) : presets (presetsInListOrder) {}

    /** The presets folder, then the older location of user presets. Makes them when missing. */
    static std::vector<juce::File> folders();

    /** Before the folders are read whole: the files listed until now (taken
        out, by path), and the folders' stamps as they are about to be read. */
    Files startListing (const std::vector<juce::File>& folders);

    /** Lists the file at that path: its entry, moved over from previous when
        it is there (the same node: the path is neither copied nor hashed
        again), else the one it has or a new one. isNew: it was known neither
        in previous nor here. */
    File& list (const juce::String& path, Files& previous, bool& isNew);

    /** The entry of a file about to be listed (its preset may be null until
        then), made when there is none. */
    File& entryFor (const juce::String& path);

    /** Room for that many listed files. */
    void reserve (size_t count) { files.reserve (count); }

    /** Every listed file, by path. */
    const Files& listed() const { return files; }

    /** A listed file's entry; null when the path is not listed. */
    File* find (const juce::String& path);

    /** The preset of a listed file; null when the path is not listed. */
    Preset* presetOf (const juce::String& path) const;

    /** A file of the older location that a newer file's name hides. */
    void hide (const juce::String& name, const juce::File& file);

    /** The files of the name: those listed under it, then the hidden ones. */
    std::vector<juce::File> filesNamed (const juce::String& name) const;

    /** Before the files of the name are listed again: those of filesOfName
        that are listed are taken out (returned, by path), and the hidden
        ones of the name are forgotten. */
    Files takeOut (const juce::String& name, const std::vector<juce::File>& filesOfName);

    /** The files of that listed name directly in the folder: from the index
        when it is up to date, else read from the folder now. */
    std::vector<juce::File> filesNamedIn (const juce::File& folder, const juce::String& name, const juce::String& extension, bool upToDate) const;

    /** The first file name (by code points) among the listed files of that name; empty when none. */
    juce::String firstListedFileNameOf (const juce::String& name) const;

    /** Whether nothing can have changed the folders since they were listed
        or read whole (holdsTheListedFiles). Stats them, reads nothing. */
    bool isUpToDate() const;

    /** Reads the folders' names (a listing of each folder, no file looked up
        where the file system gives each entry's type) and tells whether they
        hold exactly the files known here; only then do they count as read
        now, so when they do not, list them again. (A listed file another
        process rewrote in place keeps its categories until its name is
        listed again.) */
    bool holdsTheListedFiles (const juce::String& extension);

    /** After a change made here: the folders count as changed (see the class). */
    void changedHere() { folderChanges.changedHere(); }

private:
    /** The listed presets of that name, from the sorted presets. */
    std::vector<Preset*> listedPresetsNamed (const juce::String& name) const;
    /** The entry at that path, made (and its path added to known) when there is none; true when made. */
    std::pair<File&, bool> emplace (const juce::String& path);

    const std::vector<Preset*>& presets;
    Files files;
    Utf8StringMap<std::vector<juce::File>> hidden;
    /** Every path in files and hidden. */
    PathSetDigest known;
    FolderChangeCheck folderChanges;
};
