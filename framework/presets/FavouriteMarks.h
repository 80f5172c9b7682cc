#pragma once

#include "FavouriteChanges.h"
#include "Preset.h"
#include "Utf8StringKey.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

/** Which listed presets are favourites: the one place that decides whether a
    stored favourites line (see FavouritesText) marks a preset, what this
    instance changed since it last read or wrote the stored favourites (its
    baseline), and what storing those changes makes of the stored text.

    A line marks the presets listed under its names as NameFold::toUpperCase
    folds them: the lines written here, and an earlier build's lines whose
    names a C locale left in lower case ("USER/äRGER"). A line that no listed
    preset matches so falls back to its key (NameFold::matchingKey, İ read as
    I: the lines of builds that upper-cased by a Turkish locale, "USER/MİX")
    and marks the listed presets of that key. So "İX" and "IX", both listed,
    each keep a mark of their own.

    Storing writes only this instance's changes into the text stored now: the
    lines of newly marked presets are added, every line that marks an
    unmarked or deleted preset is removed, and every other line stays as it
    is (other instances' marks, presets not listed here, lines not
    understood). When another instance stored something since the baseline,
    its marks are taken over first. Changes that instances set aside while
    another process held the settings lock (see SetAsideFavourites) are
    written into the stored text the same way, oldest first, the last change
    of a line counting; this instance's own are set aside when the store
    says so, and count as stored from then on.

    Knows the listed presets by pointer: each is added when it is listed and
    removed before it is deleted. Message thread only; allocates. */
class FavouriteMarks
{
public:
    using Merge = FavouritesMerge;
    /** Stores through merge, or sets the changes aside, or fails saying why. */
    using Write = std::function<FavouritesSaved (const Merge& merge, const FavouriteChanges& changes)>;

    /** A preset is listed: it can be marked from now on (not marked by this). */
    void add (Preset* preset);

    /** Room for that many listed presets. */
    void reserve (size_t count);

    /** A preset leaves the lists; call before it is deleted. */
    void remove (Preset* preset);

    /** No preset is listed any more. */
    void clear();

    /** Marks exactly the presets the text marks, which becomes the baseline;
        then puts back the changes that could not be stored yet. */
    void load (const juce::String& text);

    /** The same for what the settings hold: withSetAside (stored). */
    void load (const StoredFavourites& stored);

    /** The stored text (the baseline when none is stored) with the changes set
        aside written in, oldest first. */
    juce::String withSetAside (const StoredFavourites& stored) const;

    /** For presets just listed (by a save or delete here, without reading the
        stored favourites): they, and the listed presets that share their
        key, are marked as the baseline marks them now (with the changes not
        stored yet on top), exactly as a fresh listing marks them. */
    void markNewlyListed (const std::vector<Preset*>& newlyListed);

    /** Before a preset deleted here is removed: when it is a favourite, the
        lines that mark it go from the stored text at the next store. */
    void deleted (const Preset& preset);

    /** Whether the marks differ from the baseline (or a deleted favourite waits to go). */
    bool hasChanges() const;

    /** Stores the changes since the baseline: write is handed a merge and the
        changes (to set aside when the settings lock is taken) and says how it
        ended. Changes are taken in the order of presets. On failure the marks
        stay as set here; loads put them back and the next store stores them. */
    juce::Result store (const std::vector<Preset*>& presets, const Write& write);

    /** A preset's own line (see FavouritesText): its parent directory's name, "/", its name. */
    static juce::String lineOf (const Preset& preset);

    /** The favourites text of the presets marked now, in their order. */
    static juce::String textOf (const std::vector<Preset*>& presets);

private:
    /** A listed preset: its own line, its key, and whether the baseline marks it. */
    struct Listed
    {
        juce::String line, key;
        bool stored = false;
    };

    /** A change to store: the preset's own line and key. */
    struct Change
    {
        juce::String line, key;
    };

    struct Changes
    {
        std::vector<Change> marked, unmarked;
        bool isEmpty() const { return marked.empty() && unmarked.empty(); }
    };

    /** Calls f with each listed preset of that key. */
    template <typename Function>
    void forEachWithKey (std::string_view key, Function&& f) const;

    /** Calls f with each listed preset the line marks. */
    template <typename Function>
    void forEachMarkedBy (std::string_view line, Function&& f) const;

    void setMark (Preset& preset, bool marked);
    Changes changesSinceBaseline (const std::vector<Preset*>& presets) const;
    /** The stored text with the changes written in. */
    juce::String withChanges (const juce::String& stored, const Changes& changes) const;
    /** The stored text without the lines that mark the unmarked presets, and with each wanted line. */
    juce::String rewritten (const juce::String& stored, const std::vector<Change>& unmarked, const std::vector<std::string_view>& wanted) const;
    void putBackUnstored();

    std::unordered_map<const Preset*, Listed> listed;
    /** The listed presets by their own lines, and by their keys where a key is not the line. */
    std::unordered_multimap<std::string_view, Preset*> byLine, byKey;
    /** The favourites text as last read or stored here. */
    juce::String baseline;
    /** Changes the last store could not store, as own lines. */
    Utf8StringSet unstoredMarks, unstoredUnmarks;
    /** Deleted favourites whose lines go at the next store. */
    std::vector<Change> deletedFavourites;
};
