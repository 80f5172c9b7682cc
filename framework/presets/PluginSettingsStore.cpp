#include "PluginSettingsStore.h"

#include "AtomicFileWriter.h"
#include "FileSystemHelpers.h"
#include "InterProcessFileLock.h"
#include "PlatformFolders.h"
#include "PresetFileText.h"
#include "SettingsFileFormat.h"
#include "SmallFileReader.h"

namespace
{
constexpr const char* favouritesKey = "favourites";

juce::File settingsFile()
{
    const auto folder = PlatformFolders::getSettingsFolder();
    return folder != juce::File() ? folder.getChildFile ("TAVRIX").getChildFile ("TAVRIX Reverb.settings") : juce::File();
}

/** What the settings file holds now: its values (none for a missing or empty
    file), or why it cannot be used. */
struct StoredValues
{
    SettingsFileFormat::Values values;
    juce::String problem;
};

StoredValues readValues (const juce::File& file)
{
    using SmallFileReader::Outcome;
    auto read = SmallFileReader::read (file, PluginSettingsStore::maximumFileSize);

    switch (read.outcome)
    {
        case Outcome::missing:
            // A link to nothing is the user's all the same: never replaced by a file of ours.
            return isAnythingAt (file) ? StoredValues { {}, "The settings file is not a regular file" } : StoredValues {};
        case Outcome::notRegularFile:
            return { {}, "The settings file is not a regular file" };
        case Outcome::tooLarge:
            return { {}, "The settings file is too large to be read" };
        case Outcome::failed:
            return { {}, "The settings file cannot be read (" + read.errorMessage + ")" };
        case Outcome::read:
            break;
    }

    if (read.bytes.isEmpty())
        return {};

    const auto text = PresetFileText::textOf (std::move (read.bytes));
    auto values = text.isNotEmpty() ? SettingsFileFormat::read (text) : std::nullopt;

    if (! values.has_value())
        return { {}, "This version cannot read the settings file" };

    return { std::move (*values), {} };
}

/** The file that is read and written: the settings file, or the regular file
    its link names in the end. A link to anything else is read, and refused, as
    it is: nothing is ever made beside a device or a folder it names. */
juce::File fileBehind (const juce::File& file)
{
    const auto target = finalTargetOfLink (file);
    return target != file && isRegularFile (target) ? target : file;
}

/** The lock of the file that is read and written, beside it: every settings
    file that links to it shares it, whichever folder the link is in. */
juce::File lockFileFor (const juce::File& target)
{
    return target != juce::File() ? target.getSiblingFile (target.getFileName() + ".lock") : juce::File();
}

juce::Result failureOf (const InterProcessFileLock& lock)
{
    switch (lock.getOutcome())
    {
        case InterProcessFileLock::Outcome::timedOut:
            return juce::Result::fail ("The settings are locked by another instance");
        case InterProcessFileLock::Outcome::readOnly:
            return juce::Result::fail ("The settings folder is read-only");
        default:
            return juce::Result::fail ("The settings lock file cannot be used");
    }
}
} // namespace

PluginSettingsStore::PluginSettingsStore (std::chrono::milliseconds wait)
    : file (settingsFile()),
      lockWait (wait)
{
}

juce::File PluginSettingsStore::getLockFile() const
{
    return lockFileFor (fileBehind (file));
}

juce::Result PluginSettingsStore::mergeFavourites (const FavouritesMerge& merge)
{
    // A file where the folder belongs (a settings file kept by another program, say) stops it being made.
    if (file == juce::File() || ! ensureDirectoryExists (file.getParentDirectory()) || ! file.getParentDirectory().isDirectory())
        return juce::Result::fail ("The settings folder cannot be made");

    // A link to a settings file kept elsewhere (dotfiles in a repository, a synced folder) is
    // written through: the file it names is read and replaced, and the link stays. The target
    // is looked up once, so that the lock taken, the file read and the file replaced are one
    // file's even when the link is changed meanwhile.
    const auto target = fileBehind (file);
    const InterProcessFileLock lock (lockFileFor (target), lockWait);

    // Never written without the lock: another process may be writing it.
    if (! lock.isLocked())
        return failureOf (lock);

    auto stored = readValues (target);

    if (stored.problem.isNotEmpty())
        return juce::Result::fail (stored.problem);

    // Values stored by others (or a later version) are kept as they are.
    auto& values = stored.values;
    const auto found = values.find (favouritesKey);
    const auto text = merge (found != values.end() ? std::optional<juce::String> (found->second) : std::nullopt);

    if (found != values.end() && found->second == text)
        return juce::Result::ok();

    values[favouritesKey] = text;
    return AtomicFileWriter::replaceWithVerifiedBytes (target, SettingsFileFormat::write (values));
}

juce::Result PluginSettingsStore::saveFavouritesText (const juce::String& text)
{
    return mergeFavourites ([&text] (const std::optional<juce::String>&)
                            { return text; });
}

juce::String PluginSettingsStore::loadFavouritesText()
{
    return loadStoredFavourites().value_or (juce::String());
}

std::optional<juce::String> PluginSettingsStore::loadStoredFavourites()
{
    if (! isRegularFile (file))
        return std::nullopt;

    // A lock file that cannot be made (a read-only folder) does not stop
    // reading: files are only ever replaced whole, never rewritten in place.
    const auto target = fileBehind (file);
    const InterProcessFileLock lock (lockFileFor (target), lockWait);

    if (lock.getOutcome() == InterProcessFileLock::Outcome::timedOut)
        return std::nullopt;

    const auto stored = readValues (target);
    const auto found = stored.values.find (favouritesKey);
    return found != stored.values.end() ? std::optional<juce::String> (found->second) : std::nullopt;
}
