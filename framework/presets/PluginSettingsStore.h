#pragma once

#include "FavouriteChanges.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>

/** The plug-in's settings file (favourites), shared by every instance of the
    plug-in: TAVRIX/TAVRIX Reverb.settings in the per-user settings folder
    (see PlatformFolders::Location::settings, which tests redirect), in the
    format juce::PropertiesFile has always written for it (SettingsFileFormat).

    Read like every file from outside (SmallFileReader): a regular file only,
    at most maximumFileSize bytes, parsed by SafeXml. Written like a preset: a
    complete, verified temporary file that replaces it by a rename
    (AtomicFileWriter), so a full disk never leaves it truncated. A settings
    file that is a symbolic link to a regular file is written through: the
    file the link names is replaced the same way, beside itself, and the link
    stays.

    A file that is there but cannot be read (not a regular file, too large,
    unreadable) or is not a settings file this version reads is never
    replaced: it may hold the user's favourites and other programs' values.
    Saving fails instead, saying why, until the user has looked at it.

    Reads and writes hold a lock shared by every process: a lock file beside
    the file that is read and written, so a test's sandbox holds its own, and
    settings files of two homes that link to one file (a host with a home of
    its own, synced dotfiles) share one lock. The lock is waited on for
    lockWait at most: when another process holds it longer, a load gives
    nothing and a save writes nothing, or sets its changes aside beside the
    file (SetAsideFavourites) for the next holder of the lock to take in.

    Touches the disk and may block for up to lockWait: message thread only,
    never the audio thread. */
class PluginSettingsStore
{
public:
    /** Larger files are not the plug-in's settings (100,000 favourites take about 3 MB). */
    static constexpr juce::int64 maximumFileSize = 16 * 1024 * 1024;

    static constexpr std::chrono::milliseconds defaultLockWait { 1000 };

    explicit PluginSettingsStore (std::chrono::milliseconds lockWait = defaultLockWait);

    /** Under one hold of the lock: reads the file and the changes set aside
        beside it, hands them to merge and stores the text merge returns,
        writing the file only when that differs, so that no other process can
        store anything between the read and the write; then the set-aside
        files handed to merge are removed (it took them in). Values stored
        under other names are kept.

        The file is never written larger than maximumFileSize, which would make
        every instance refuse it. Set-aside changes are handed to merge oldest
        first as long as an upper bound of the file's size after the merge
        stays within it (the file as it is, with the marked lines of those
        changes and of changesToSetAside added); the set-aside files that do
        not fit, and those refused for good (damaged, too large), are moved
        aside for the user (SetAsideFavourites::moveAside) and not read again.

        When another process holds the lock for the whole wait, changesToSetAside
        (when there are any) are set aside instead: saved.setAside. Otherwise it
        fails, writing nothing, when the lock cannot be taken, the folder cannot
        be made or is read-only, or the file is there but cannot be read or is
        not a settings file (merge is not called then), and when the text merge
        returns would make the file too large or the file cannot be written. The
        failure's message says why in a few words fit for the user. */
    FavouritesSaved mergeFavourites (const FavouritesMerge& merge, const FavouriteChanges& changesToSetAside = {});

    /** What is stored, read without the lock (files are only ever replaced or
        removed whole): the changes set aside, then the file, so that changes a
        holder of the lock takes in meanwhile are read at least once. The text
        is nothing when none is stored or the file cannot be read. */
    StoredFavourites readFavourites() const;

    /** As readFavourites; when changes are set aside (or set-aside files are
        refused) and the lock can be had, merge takes them into the file first
        (see mergeFavourites) and what it stored is returned, with nothing set aside. */
    StoredFavourites takeInFavourites (const FavouritesMerge& merge);

    /** Stores the favourites text as it is, as mergeFavourites does, in place of what is
        stored and set aside. */
    juce::Result saveFavouritesText (const juce::String& text);

    /** Reads the file from disk and returns the favourites text ("" when absent or unreadable). */
    juce::String loadFavouritesText();

    /** Reads the file from disk and returns the favourites text, or nothing
        when none is stored or it cannot be read now (a missing, unreadable or
        refused file, or the lock stayed taken). An empty text is stored too:
        it means every favourite was unmarked. */
    std::optional<juce::String> loadStoredFavourites();

    /** The settings file, for diagnostics and tests. */
    juce::File getFile() const { return file; }

    /** The lock file beside the file that is read and written: the settings
        file, or the file its link names in the end. */
    juce::File getLockFile() const;

private:
    juce::File file;
    std::chrono::milliseconds lockWait;
};
