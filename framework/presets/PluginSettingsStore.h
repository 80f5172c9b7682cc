#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <optional>

/** The plug-in's settings file (favourites), shared by every instance of the
    plug-in: TAVRIX/TAVRIX Reverb.settings in the per-user settings folder
    (see PlatformFolders::Location::settings, which tests redirect), in the
    format juce::PropertiesFile has always written for it (SettingsFileFormat).

    Read like every file from outside: a regular file only, at most
    maximumFileSize bytes, parsed by SafeXml. Written like a preset: a
    complete, verified temporary file that replaces it by a rename
    (AtomicFileWriter), so a full disk never leaves it truncated.

    Reads and writes hold a lock shared by every process (a lock file beside
    the settings file, so a test's sandbox holds its own). The lock is waited
    on for lockWait at most: when another process holds it longer, a load
    gives nothing and a save writes nothing.

    Touches the disk and may block for up to lockWait: message thread only,
    never the audio thread. */
class PluginSettingsStore
{
public:
    /** Larger files are not the plug-in's settings (100,000 favourites take about 3 MB). */
    static constexpr juce::int64 maximumFileSize = 16 * 1024 * 1024;

    static constexpr std::chrono::milliseconds defaultLockWait { 1000 };

    explicit PluginSettingsStore (std::chrono::milliseconds lockWait = defaultLockWait);

    /** Stores the favourites text, writing the file only when the stored text
        differs. False when it could not be stored: the lock stayed taken, the
        folder cannot be made or the file cannot be written. */
    bool saveFavouritesText (const juce::String& text);

    /** Reads the file from disk and returns the favourites text ("" when absent or unreadable). */
    juce::String loadFavouritesText();

    /** Reads the file from disk and returns the favourites text, or nothing
        when none is stored or it cannot be read now (a missing, unreadable or
        refused file, or the lock stayed taken). An empty text is stored too:
        it means every favourite was unmarked. */
    std::optional<juce::String> loadStoredFavourites();

    /** The settings file, for diagnostics and tests. */
    juce::File getFile() const { return file; }

    /** The lock file beside it. */
    juce::File getLockFile() const;

private:
    juce::File file;
    std::chrono::milliseconds lockWait;
};
