#include "PluginSettingsStore.h"

#include "AtomicFileWriter.h"
#include "InterProcessFileLock.h"
#include "PlatformFolders.h"
#include "PresetFileText.h"
#include "SettingsFileFormat.h"

namespace
{
constexpr const char* favouritesKey = "favourites";

juce::File settingsFile()
{
    const auto folder = PlatformFolders::getSettingsFolder();
    return folder != juce::File() ? folder.getChildFile ("TAVRIX").getChildFile ("TAVRIX Reverb.settings") : juce::File();
}

/** The values stored now; nothing when the file is missing, not a regular file, too large or refused. */
std::optional<SettingsFileFormat::Values> readValues (const juce::File& file)
{
    if (! PresetFileText::isRegularFile (file))
        return std::nullopt;

    const auto text = PresetFileText::readFile (file, PluginSettingsStore::maximumFileSize);
    return text.isNotEmpty() ? SettingsFileFormat::read (text) : std::nullopt;
}
} // namespace

PluginSettingsStore::PluginSettingsStore (std::chrono::milliseconds wait)
    : file (settingsFile()),
      lockWait (wait)
{
}

juce::File PluginSettingsStore::getLockFile() const
{
    return file != juce::File() ? file.getSiblingFile (file.getFileName() + ".lock") : juce::File();
}

bool PluginSettingsStore::saveFavouritesText (const juce::String& text)
{
    if (file == juce::File() || ! file.getParentDirectory().createDirectory())
        return false;

    const InterProcessFileLock lock (getLockFile(), lockWait);

    // Never written without the lock: another process may be writing it.
    if (! lock.isLocked())
        return false;

    // Values stored by others (or a later version) are kept as they are.
    auto values = readValues (file).value_or (SettingsFileFormat::Values());
    const auto stored = values.find (favouritesKey);

    if (stored != values.end() && stored->second == text)
        return true;

    values[favouritesKey] = text;
    return AtomicFileWriter::replaceWithVerifiedBytes (file, SettingsFileFormat::write (values)).wasOk();
}

juce::String PluginSettingsStore::loadFavouritesText()
{
    return loadStoredFavourites().value_or (juce::String());
}

std::optional<juce::String> PluginSettingsStore::loadStoredFavourites()
{
    if (! PresetFileText::isRegularFile (file))
        return std::nullopt;

    // A lock file that cannot be made (a read-only folder) does not stop
    // reading: files are only ever replaced whole, never rewritten in place.
    const InterProcessFileLock lock (getLockFile(), lockWait);

    if (lock.getOutcome() == InterProcessFileLock::Outcome::timedOut)
        return std::nullopt;

    const auto values = readValues (file);

    if (! values.has_value())
        return std::nullopt;

    const auto stored = values->find (favouritesKey);
    return stored != values->end() ? std::optional<juce::String> (stored->second) : std::nullopt;
}
