#include "PluginSettingsStore.h"

#include "AtomicFileWriter.h"
#include "FileSystemHelpers.h"
#include "InterProcessFileLock.h"
#include "PlatformFolders.h"
#include "PresetFileText.h"
#include "SetAsideFavourites.h"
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

std::optional<juce::String> favouritesIn (const SettingsFileFormat::Values& values)
{
    const auto found = values.find (favouritesKey);
    return found != values.end() ? std::optional<juce::String> (found->second) : std::nullopt;
}

/** What is stored, read without the lock (see readFavourites), and whether set-aside files
    were refused: the holder of the lock moves those aside. */
struct ReadWithoutLock
{
    StoredFavourites stored;
    bool refusedFound = false;
};

ReadWithoutLock readWithoutLock (const juce::File& file)
{
    ReadWithoutLock read;

    if (file == juce::File())
        return read;

    // The set-aside changes first: a holder of the lock stores what it takes in before it removes them.
    const auto target = fileBehind (file);
    auto found = SetAsideFavourites::readAll (target);
    read.refusedFound = ! found.refused.empty();

    for (auto& entry : found.entries)
        read.stored.setAside.push_back (std::move (entry.changes));

    read.stored.text = favouritesIn (readValues (target).values);
    return read;
}

/** The set-aside entries (oldest first) that the settings file can take in with the values
    stored now and this instance's own marks, as an upper bound of its size after the merge
    shows; those that would take it over what is read of it are moved aside for the user. */
std::vector<SetAsideFavourites::Entry> entriesThatFit (std::vector<SetAsideFavourites::Entry> entries,
                                                       const SettingsFileFormat::Values& values,
                                                       const FavouriteChanges& ownChanges)
{
    if (entries.empty())
        return entries;

    auto size = (juce::int64) SettingsFileFormat::write (values).getSize() + SetAsideFavourites::writtenSizeOfMarks (ownChanges);

    if (values.count (favouritesKey) == 0)
        size += (juce::int64) SettingsFileFormat::write ({ { favouritesKey, {} } }).getSize() - (juce::int64) SettingsFileFormat::write ({}).getSize();

    std::vector<SetAsideFavourites::Entry> taken;

    for (auto& entry : entries)
    {
        const auto marks = SetAsideFavourites::writtenSizeOfMarks (entry.changes);

        if (size + marks > PluginSettingsStore::maximumFileSize)
        {
            SetAsideFavourites::moveAside ({ entry.file, SetAsideFavourites::Refusal::settingsFull });
            continue;
        }

        size += marks;
        taken.push_back (std::move (entry));
    }

    return taken;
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

FavouritesSaved PluginSettingsStore::mergeFavourites (const FavouritesMerge& merge, const FavouriteChanges& changesToSetAside)
{
    // A file where the folder belongs (a settings file kept by another program, say) stops it being made.
    if (file == juce::File() || ! ensureDirectoryExists (file.getParentDirectory()) || ! file.getParentDirectory().isDirectory())
        return { juce::Result::fail ("The settings folder cannot be made") };

    // A link to a settings file kept elsewhere (dotfiles in a repository, a synced folder) is
    // written through: the file it names is read and replaced, and the link stays. The target
    // is looked up once, so that the lock taken, the file read and the file replaced are one
    // file's even when the link is changed meanwhile.
    const auto target = fileBehind (file);
    const InterProcessFileLock lock (lockFileFor (target), lockWait);

    // Never written without the lock: another process may be writing it. What
    // would be lost with the instance, or waited for, is set aside for the next holder.
    if (! lock.isLocked())
    {
        if (lock.getOutcome() != InterProcessFileLock::Outcome::timedOut || changesToSetAside.isEmpty())
            return { failureOf (lock) };

        const auto written = SetAsideFavourites::write (target, changesToSetAside);
        return { written, written.wasOk() };
    }

    // Files refused for good are moved aside for the user, so that no one reads them again.
    auto found = SetAsideFavourites::readAll (target);

    for (const auto& refused : found.refused)
        SetAsideFavourites::moveAside (refused);

    auto stored = readValues (target);

    if (stored.problem.isNotEmpty())
        return { juce::Result::fail (stored.problem) };

    // Values stored by others (or a later version) are kept as they are.
    auto& values = stored.values;
    const auto setAside = entriesThatFit (std::move (found.entries), values, changesToSetAside);
    StoredFavourites now { favouritesIn (values), {} };

    for (const auto& entry : setAside)
        now.setAside.push_back (entry.changes);

    const auto text = merge (now);

    if (! text.has_value())
        return {};

    if (now.text != text)
    {
        values[favouritesKey] = *text;
        const auto bytes = SettingsFileFormat::write (values);

        // Never a file that every instance would then refuse to read.
        if ((juce::int64) bytes.getSize() > maximumFileSize)
            return { juce::Result::fail ("Too many favourites for the settings file") };

        if (const auto written = AtomicFileWriter::replaceWithVerifiedBytes (target, bytes); written.failed())
            return { written };
    }

    // Only now that what they hold is stored.
    for (const auto& entry : setAside)
        entry.file.deleteFile();

    return {};
}

juce::Result PluginSettingsStore::saveFavouritesText (const juce::String& text)
{
    return mergeFavourites ([&text] (const StoredFavourites&)
                            { return text; })
        .result;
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

    return favouritesIn (readValues (target).values);
}

StoredFavourites PluginSettingsStore::readFavourites() const
{
    return readWithoutLock (file).stored;
}

StoredFavourites PluginSettingsStore::takeInFavourites (const FavouritesMerge& merge)
{
    auto read = readWithoutLock (file);

    // Refused files alone are worth the lock too: its holder moves them aside.
    if (read.stored.setAside.empty() && ! read.refusedFound)
        return read.stored;

    std::optional<juce::String> takenIn;
    const auto saved = mergeFavourites ([&merge, &takenIn] (const StoredFavourites& now)
                                        {
                                            // Taken in by another holder meanwhile: nothing to store.
                                            takenIn = now.setAside.empty() ? now.text : merge (now);
                                            return takenIn; });

    return saved.result.wasOk() ? StoredFavourites { takenIn, {} } : read.stored;
}
