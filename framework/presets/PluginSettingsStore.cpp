#include "PluginSettingsStore.h"

#include "PlatformFolders.h"

namespace
{
constexpr const char* favouritesKey = "favourites";

juce::PropertiesFile::Options makeOptions (juce::InterProcessLock& lock)
{
    juce::PropertiesFile::Options options;
    options.applicationName = "TAVRIX Reverb";
    options.folderName = "TAVRIX";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Saved explicitly: an automatic save would need a timer on the message thread.
    options.millisecondsBeforeSaving = -1;
    options.processLock = &lock;
    return options;
}

juce::File settingsFileFor (const juce::PropertiesFile::Options& options)
{
    return PlatformFolders::getSettingsFolder()
        .getChildFile (options.folderName)
        .getChildFile (options.applicationName + "." + options.filenameSuffix);
}
} // namespace

PluginSettingsStore::PluginSettingsStore()
{
    const auto options = makeOptions (processLock);
    properties = std::make_unique<juce::PropertiesFile> (settingsFileFor (options), options);
}

PluginSettingsStore::~PluginSettingsStore() = default;

void PluginSettingsStore::saveFavouritesText (const juce::String& text)
{
    properties->setValue (favouritesKey, text);

    const juce::ScopedLock guard (properties->getLock());

    if (properties->needsToBeSaved())
        properties->save();
}

juce::String PluginSettingsStore::loadFavouritesText()
{
    return loadStoredFavourites().value_or (juce::String());
}

std::optional<juce::String> PluginSettingsStore::loadStoredFavourites()
{
    properties->reload();

    if (! properties->containsKey (favouritesKey))
        return std::nullopt;

    return properties->getValue (favouritesKey, {});
}

juce::File PluginSettingsStore::getFile() const
{
    return properties->getFile();
}
