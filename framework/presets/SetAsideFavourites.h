#pragma once

#include "FavouriteChanges.h"

#include <juce_core/juce_core.h>

#include <atomic>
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
    be read now or is not a regular file is left out, and left where it is.
    A file that reads but is refused (not in that form, or over the size cap)
    stays refused: the holder of the lock moves it aside, kept for the user
    under its name and a reason no reader lists (see moveAside), and this
    process does not read it again meanwhile (files are never rewritten: one
    whose stamp is unchanged holds what it held).

    The order is the writer's clock in milliseconds, raised above every order
    this process has read and every order of the set-aside files present when
    it writes, so that a change set aside after another instance's set-aside
    file was there is taken in after it, also when the other clock is ahead,
    by up to a day. An order further ahead of the reader's clock (a clock that
    ran ahead, a file synced from such a machine) is not believed: no later
    order counts up from it, and its file is taken in before every other (it
    was written before it was read; when is unknown). It stays on disk as it is.

    Touches the disk and allocates: never on the audio thread. */
namespace SetAsideFavourites
{
/** Larger files are not set-aside changes (100,000 lines take about 3 MB). */
constexpr juce::int64 maximumFileSize = 8 * 1024 * 1024;

/** How far ahead of the reader's clock an order is still believed. */
constexpr juce::int64 believedAheadMilliseconds = 24 * 60 * 60 * 1000;

/** A set-aside file that was read. */
struct Entry
{
    juce::File file;
    juce::int64 order = 0;
    FavouriteChanges changes;
};

/** Why a set-aside file is not taken in, for good; its name's ending once moved aside. */
enum class Refusal
{
    damaged, ///< it reads, but not as set-aside changes: ".damaged"
    tooLarge, ///< over maximumFileSize: ".too-large"
    settingsFull ///< what it marks would take the settings file over what is read of it: ".settings-full"
};

struct Refused
{
    juce::File file;
    Refusal reason = Refusal::damaged;
};

/** What is beside a settings file: the set-aside files that read, oldest
    first (believed orders, then name; the orders not believed before them),
    and those refused for good. */
struct Found
{
    std::vector<Entry> entries;
    std::vector<Refused> refused;
};

/** Writes the changes to a new file beside settingsFile, as a whole or not
    at all. The failure says why in a few words fit for the user. */
juce::Result write (const juce::File& settingsFile, const FavouriteChanges& changes);

/** Every set-aside file of settingsFile, read or refused (a file this
    process refused before, unchanged, is not read again). */
Found readAll (const juce::File& settingsFile);

/** The order and changes of a set-aside file's text; nothing when it is refused.
    Lines without "/" are left out. */
std::optional<Entry> parse (const juce::String& text);

/** Moves a refused file out of the readers' way, beside itself, under its
    name followed by "." and the reason (see Refusal), never replacing a
    file: when that name is taken the file stays where it is. For the holder
    of the settings lock. */
bool moveAside (const Refused& refused);

/** At most the bytes that taking the changes into a settings file adds to
    it: their marked lines as they are written there (in their folded form,
    escaped), each with its line end. Unmarked lines only remove. */
juce::int64 writtenSizeOfMarks (const FavouriteChanges& changes);

/** For tests: called with each set-aside file whose bytes are read. Nothing
    is installed in the plug-in: one atomic load a file read. */
inline std::atomic<void (*) (const juce::File& file)> onFileRead { nullptr };
} // namespace SetAsideFavourites
