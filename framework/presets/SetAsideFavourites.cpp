#include "SetAsideFavourites.h"

#include "AtomicFileWriter.h"
#include "FavouritesText.h"
#include "FileSystemHelpers.h"
#include "FolderListing.h"
#include "PresetFileText.h"
#include "SettingsFileFormat.h"

#include <algorithm>
#include <atomic>

namespace
{
constexpr const char* extension = "setaside";
constexpr const char* orderKey = "order";
constexpr const char* markedKey = "marked";
constexpr const char* unmarkedKey = "unmarked";
constexpr int identifierLength = 32;
/** Orders have at most 16 digits (a clock in milliseconds has 13 until the year 2286), so the next one never overflows. */
constexpr int longestOrder = 16;
constexpr juce::int64 largestOrder = 9999999999999999;

/** The latest order this process has read or written. */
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
} // namespace

namespace SetAsideFavourites
{
juce::Result write (const juce::File& settingsFile, const FavouriteChanges& changes)
{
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

std::vector<Entry> readAll (const juce::File& settingsFile)
{
    std::vector<Entry> entries;
    const auto prefix = prefixOf (settingsFile);

    for (const auto& file : FolderListing::findFiles (settingsFile.getParentDirectory(), extension))
    {
        if (! isSetAsideName (file.getFileName(), prefix))
            continue;

        if (auto entry = parse (PresetFileText::readFile (file, maximumFileSize)))
        {
            entry->file = file;
            entries.push_back (std::move (*entry));
        }
    }

    std::sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b)
               { return a.order != b.order ? a.order < b.order : a.file.getFileName() < b.file.getFileName(); });

    if (! entries.empty())
        noteOrder (entries.back().order);

    return entries;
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
} // namespace SetAsideFavourites
