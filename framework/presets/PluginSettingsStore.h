#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

/** The plug-in's settings file (favourites and the like), shared by every
    instance of the plug-in, in the per-user settings folder (see
    PlatformFolders::Location::settings, which tests redirect).

    Reads and writes go through a lock shared by all processes, so two
    instances never interleave a save. Touches the disk: message thread only,
    never the audio thread. */
class PluginSettingsStore
{
public:
    PluginSettingsStore();
    ~PluginSettingsStore();

    /** Sets the favourites text and saves the file when it changed. */
    void saveFavouritesText (const juce::String& text);

    /** Reloads the file from disk and returns the favourites text ("" when absent). */
    juce::String loadFavouritesText();

    /** Reloads the file from disk and returns the favourites text, or nothing
        when no favourites were ever stored. An empty text is stored too: it
        means every favourite was unmarked. */
    std::optional<juce::String> loadStoredFavourites();

    /** The settings file, for diagnostics and tests. */
    juce::File getFile() const;

    juce::PropertiesFile& getProperties() { return *properties; }

private:
    juce::InterProcessLock processLock { "TAVRIX Reverb settings" };
    std::unique_ptr<juce::PropertiesFile> properties;
};
