#pragma once

#include "FavouriteChanges.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** The files in which an instance sets its favourite changes aside while
    another process holds the settings lock, instead of waiting for it: the
    next holder of the lock takes them into the settings file and removes
    them (PluginSettingsStore), also when the instance that wrote them has
    gone meanwhile.

    Each file is written whole and only once (AtomicFileWriter), without the
    lock, beside the settings file it belongs to (the file that is read and
    written), under a name made here alone: that file's name, a random
    identifier of 32 hexadecimal digits and ".setaside". Its text is in the
    settings file's format (SettingsFileFormat): the marked and the unmarked
    lines, and an order.

    Files are outside input: only names of that form are looked at, read
    like the settings file (SmallFileReader, SafeXml), and a file that cannot
    be read or is not in that form is left out, and left where it is.

    The order is the writer's clock in milliseconds, but always after every
    order this process has read or written before: a change made after
    another instance's set-aside change was seen is taken in after it,
    whatever the two clocks say.

    Touches the disk and allocates: never on the audio thread. */
namespace SetAsideFavourites
{
/** Larger files are not set-aside changes (100,000 lines take about 3 MB). */
constexpr juce::int64 maximumFileSize = 8 * 1024 * 1024;

/** A set-aside file that was read. */
struct Entry
{
    juce::File file;
    juce::int64 order = 0;
    FavouriteChanges changes;
};

/** Writes the changes to a new file beside settingsFile, as a whole or not
    at all. The failure says why in a few words fit for the user. */
juce::Result write (const juce::File& settingsFile, const FavouriteChanges& changes);

/** Every set-aside file of settingsFile that reads, oldest first (by order, then by name). */
std::vector<Entry> readAll (const juce::File& settingsFile);

/** The order and changes of a set-aside file's text; nothing when it is refused.
    Lines without "/" are left out. */
std::optional<Entry> parse (const juce::String& text);
} // namespace SetAsideFavourites
