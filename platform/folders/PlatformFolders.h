#pragma once

#include <juce_core/juce_core.h>

/** The few system folders the plug-in stores files under.

    On Windows these are the shell folders (the user's Documents folder, the
    machine-wide program data folder, the roaming application data folder); on
    macOS they are JUCE's equivalents. On Linux the Documents folder comes from
    the XDG user-dirs file, read here with care and once (XdgUserDirs), and the
    settings folder is $HOME/.config, as JUCE gave them. A process-wide override
    can point any of them somewhere else, so that tests never touch the real
    home folder.

    All functions are thread-safe and may allocate: never call them from the
    audio thread.
*/
namespace PlatformFolders
{
enum class Location
{
    documents, ///< the user's Documents folder
    sharedData, ///< the machine-wide data folder ("C:/ProgramData" on Windows)
    settings ///< the per-user application settings folder
};

/** The folder for a location: its override when one is set, otherwise the
    system's folder. Returns an empty juce::File when the system cannot say. */
juce::File getFolder (Location location);

inline juce::File getDocumentsFolder() { return getFolder (Location::documents); }
inline juce::File getSharedDataFolder() { return getFolder (Location::sharedData); }
inline juce::File getSettingsFolder() { return getFolder (Location::settings); }

/** True when anything (a file or a folder) exists at the path; an empty path never exists. */
bool exists (const juce::File& file);

/** True when a folder exists at the path. */
bool isFolder (const juce::File& file);

/** Replaces a location for the whole process until cleared. An empty file
    makes the location unavailable (getFolder returns the empty file). */
void setOverride (Location location, const juce::File& folder);
void clearOverride (Location location);

/** Sets an override for its lifetime and restores the previous one afterwards. */
class ScopedOverride
{
public:
    ScopedOverride (Location location, const juce::File& folder);
    ~ScopedOverride();

    ScopedOverride (const ScopedOverride&) = delete;
    ScopedOverride& operator= (const ScopedOverride&) = delete;

private:
    Location overriddenLocation;
    bool hadPrevious = false;
    juce::File previous;
};

/** Makes every location point into one root folder ("Documents", "ProgramData"
    and "Settings" below it) for its lifetime: the usual fixture for tests. */
class ScopedSandbox
{
public:
    explicit ScopedSandbox (const juce::File& root);

    juce::File getRoot() const { return sandboxRoot; }

private:
    juce::File sandboxRoot;
    ScopedOverride documents, sharedData, settings;
};
} // namespace PlatformFolders
