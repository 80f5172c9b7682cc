#include "SetAsideFavourites.h"

#include "AtomicFileWriter.h"
#include "FavouritesText.h"
#include "FileSystemHelpers.h"
#include "FolderListing.h"
#include "MoveWithoutReplacing.h"
#include "PresetFileText.h"
#include "SettingsFileFormat.h"
#include "SmallFileReader.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace
{
using namespace SetAsideFavourites;

constexpr const char* extension = "setaside";
constexpr const char* orderKey = "order";
constexpr const char* markedKey = "marked";
constexpr const char* unmarkedKey = "unmarked";
constexpr int identifierLength = 32;
/** Orders have at most 16 digits (a clock in milliseconds has 13 until the year 2286), so the next one never overflows. */
constexpr int longestOrder = 16;
constexpr juce::int64 largestOrder = 9999999999999999;

/** The latest order this process has read (and believed) or written. */
std::atomic<juce::int64> lastOrder { 0 };

void noteOrder (juce::int64 order)
{
    auto last = lastOrder.load();

    while (order > last && ! lastOrder.compare_exchange_weak (last, order))
    {
    }
}

juce::int64 nextOrder()
{
    auto last = lastOrder.load();

    for (;;)
    {
        const auto next = std::min (std::max (juce::Time::currentTimeMillis(), last + 1), largestOrder);

        if (lastOrder.compare_exchange_weak (last, next))
            return next;
    }
}

bool isBelieved (juce::int64 order, juce::int64 now)
{
    return order <= now + believedAheadMilliseconds;
}

/** What this process found in a set-aside file of that stamp: its order, or why it is refused. */
struct Known
{
    FileStamp stamp;
    std::optional<juce::int64> order;
    Refusal reason = Refusal::damaged;
};

/** The set-aside files last listed, by path (any thread but the audio thread). */
std::mutex knownLock;
std::map<juce::String, Known> known;

juce::String prefixOf (const juce::File& settingsFile)
{
    return settingsFile.getFileName() + ".";
}

juce::String suffix()
{
    return juce::String (".") + extension;
}

bool isSetAsideName (const juce::String& name, const juce::String& prefix)
{
    if (name.length() != prefix.length() + identifierLength + suffix().length() || ! name.startsWith (prefix) || ! name.endsWith (suffix()))
        return false;

    return name.substring (prefix.length(), prefix.length() + identifierLength).containsOnly ("0123456789abcdef");
}

juce::StringArray linesOf (const SettingsFileFormat::Values& values, const char* key)
{
    juce::StringArray lines;
    const auto found = values.find (key);

    if (found != values.end())
        for (auto& line : FavouritesText::splitLines (found->second))
            if (FavouritesText::namesIn (line).has_value())
                lines.add (std::move (line));

    return lines;
}

/** How reading a set-aside file ended, and its text when it was read. A function of its own so
    that the bytes read are freed before the text is parsed (a parameter lives to the end of the
    expression that makes the call): a large file costs about a quarter more otherwise. */
struct FileText
{
    SmallFileReader::Outcome outcome;
    juce::String text;
};

FileText readText (const juce::File& file)
{
    auto read = SmallFileReader::read (file, maximumFileSize);

    if (auto* hook = onFileRead.load(); hook != nullptr && read.wasRead())
        hook (file);

    return { read.outcome, read.wasRead() ? PresetFileText::textOf (std::move (read.bytes)) : juce::String() };
}

/** Calls visit (file, known, entry) for each set-aside file of settingsFile that is read or
    refused, known holding its order or why it is refused: a file this process knows by that
    stamp is read again only for its entry (when readEntries asks for it), never when refused.
    entry is the file's content when it was read now. A file that cannot be read now or is not
    a regular file is passed over. What is known becomes what was listed. */
template <typename Visit>
void forEachSetAsideFile (const juce::File& settingsFile, bool readEntries, Visit&& visit)
{
    const auto prefix = prefixOf (settingsFile);
    std::map<juce::String, Known> listed;

    for (auto& [file, stamp] : FolderListing::findStampedFiles (settingsFile.getParentDirectory(), extension))
    {
        if (! isSetAsideName (file.getFileName(), prefix))
            continue;

        std::optional<Known> found;
        {
            const std::lock_guard<std::mutex> hold (knownLock);

            if (const auto before = known.find (file.getFullPathName()); before != known.end() && before->second.stamp == stamp)
                found = before->second;
        }

        // Refused for good, or only its order wanted: not read again.
        std::optional<Entry> entry;

        if (! found.has_value() || (found->order.has_value() && readEntries))
        {
            const auto read = readText (file);

            if (read.outcome == SmallFileReader::Outcome::tooLarge)
                found = Known { stamp, std::nullopt, Refusal::tooLarge };
            else if (read.outcome != SmallFileReader::Outcome::read)
                continue;
            else if ((entry = parse (read.text)).has_value())
                found = Known { stamp, entry->order, {} };
            else
                found = Known { stamp, std::nullopt, Refusal::damaged };
        }

        listed[file.getFullPathName()] = *found;

        if (entry.has_value())
            entry->file = file;

        visit (file, *found, std::move (entry));
    }

    const std::lock_guard<std::mutex> hold (knownLock);
    known = std::move (listed);
}
} // namespace

namespace SetAsideFavourites
{
juce::Result write (const juce::File& settingsFile, const FavouriteChanges& changes)
{
    // After every believed order beside it now: a change set aside after another
    // instance's is taken in after it, whatever its clock said.
    const auto now = juce::Time::currentTimeMillis();
    forEachSetAsideFile (settingsFile, false, [now] (const juce::File&, const Known& file, std::optional<Entry>)
                         {
                             if (file.order.has_value() && isBelieved (*file.order, now))
                                 noteOrder (*file.order); });

    SettingsFileFormat::Values values;
    values[orderKey] = juce::String (nextOrder());
    values[markedKey] = FavouritesText::joinLines (changes.marked);
    values[unmarkedKey] = FavouritesText::joinLines (changes.unmarked);
    const auto bytes = SettingsFileFormat::write (values);

    // Nothing of the name but the settings file's own comes from outside. Never
    // another file's name: that would replace changes another instance set aside.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const auto file = settingsFile.getSiblingFile (prefixOf (settingsFile) + juce::Uuid().toString() + suffix());

        if (! isAnythingAt (file))
            return AtomicFileWriter::replaceWithVerifiedBytes (file, bytes);
    }

    return juce::Result::fail ("No free file name");
}

Found readAll (const juce::File& settingsFile)
{
    Found found;
    forEachSetAsideFile (settingsFile, true, [&found] (const juce::File& file, const Known& known, std::optional<Entry> entry)
                         {
                             if (entry.has_value())
                                 found.entries.push_back (std::move (*entry));
                             else if (! known.order.has_value())
                                 found.refused.push_back ({ file, known.reason }); });

    const auto now = juce::Time::currentTimeMillis();
    std::sort (found.entries.begin(), found.entries.end(), [now] (const Entry& a, const Entry& b)
               {
                   const auto aBelieved = isBelieved (a.order, now), bBelieved = isBelieved (b.order, now);

                   if (aBelieved != bBelieved)
                       return bBelieved;

                   return a.order != b.order ? a.order < b.order : a.file.getFileName() < b.file.getFileName(); });

    for (const auto& entry : found.entries)
        if (isBelieved (entry.order, now))
            noteOrder (entry.order);

    return found;
}

std::optional<Entry> parse (const juce::String& text)
{
    const auto values = text.isNotEmpty() ? SettingsFileFormat::read (text) : std::nullopt;

    if (! values.has_value())
        return std::nullopt;

    const auto order = values->find (orderKey);

    if (order == values->end() || order->second.isEmpty() || order->second.length() > longestOrder || ! order->second.containsOnly ("0123456789"))
        return std::nullopt;

    Entry entry;
    entry.order = order->second.getLargeIntValue();
    entry.changes.marked = linesOf (*values, markedKey);
    entry.changes.unmarked = linesOf (*values, unmarkedKey);
    return entry;
}

bool moveAside (const Refused& refused)
{
    static constexpr const char* endings[] = { ".damaged", ".too-large", ".settings-full" };
    const auto& file = refused.file;
    return moveWithoutReplacing (file, file.getSiblingFile (file.getFileName() + endings[(int) refused.reason]));
}

juce::int64 writtenSizeOfMarks (const FavouriteChanges& changes)
{
    juce::StringArray folded;
    folded.ensureStorageAllocated (changes.marked.size());

    for (const auto& line : changes.marked)
        folded.add (FavouritesText::foldedLine (line));

    return SettingsFileFormat::writtenSizeOf (FavouritesText::joinLines (folded));
}
} // namespace SetAsideFavourites
