#include "FavouriteMarks.h"

#include "FavouritesText.h"
#include "NameFold.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

namespace
{
std::string_view viewOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** Calls f with each non-empty line of the text (without its line feed), as a view of its bytes. */
template <typename Function>
void forEachLine (const juce::String& text, Function&& f)
{
    const auto all = viewOf (text);
    size_t start = 0;

    while (start < all.size())
    {
        const auto end = std::min (all.find ('\n', start), all.size());

        if (end > start)
            f (all.substr (start, end - start));

        start = end + 1;
    }
}

/** A stored line's folded form and key, made without a copy for the lines that fold to themselves. */
class FoldedLine
{
public:
    explicit FoldedLine (std::string_view line) : original (line)
    {
        if (FavouritesText::foldsToItself (line))
            return;

        const auto text = juce::String::fromUTF8 (line.data(), (int) line.size());
        foldedText = FavouritesText::foldedLine (text);
        keyText = FavouritesText::matchingKey (text);
        foldsToItself = false;
    }

    std::string_view folded() const { return foldsToItself ? original : viewOf (foldedText); }
    std::string_view key() const { return foldsToItself ? original : viewOf (keyText); }

private:
    std::string_view original;
    juce::String foldedText, keyText;
    bool foldsToItself = true;
};

/** A few lines to look up; most stores change one mark. */
using ViewSet = std::unordered_set<std::string_view>;
} // namespace

void FavouriteMarks::add (Preset* preset)
{
    if (preset == nullptr || listed.count (preset) > 0)
        return;

    Listed entry;
    entry.line = lineOf (*preset);
    entry.key = FavouritesText::matchingKey (entry.line);

    // The views point into the strings' own buffers, which moving them into the map keeps.
    const auto& stored = listed.emplace (preset, std::move (entry)).first->second;
    byLine.emplace (viewOf (stored.line), preset);

    // Most lines are their own keys: those presets are found by their line.
    if (viewOf (stored.key) != viewOf (stored.line))
        byKey.emplace (viewOf (stored.key), preset);
}

void FavouriteMarks::reserve (size_t count)
{
    listed.reserve (count);
    byLine.reserve (count);
}

void FavouriteMarks::remove (Preset* preset)
{
    const auto found = listed.find (preset);

    if (found == listed.end())
        return;

    const auto erase = [preset] (auto& index, std::string_view view)
    {
        const auto [first, last] = index.equal_range (view);

        for (auto it = first; it != last; ++it)
            if (it->second == preset)
            {
                index.erase (it);
                return;
            }
    };

    erase (byLine, viewOf (found->second.line));
    erase (byKey, viewOf (found->second.key));
    listed.erase (found);
}

void FavouriteMarks::clear()
{
    byLine.clear();
    byKey.clear();
    listed.clear();
}

template <typename Function>
void FavouriteMarks::forEachWithKey (std::string_view key, Function&& f) const
{
    for (const auto* index : { &byLine, &byKey })
    {
        const auto [first, last] = index->equal_range (key);

        for (auto it = first; it != last; ++it)
            f (it->second);
    }
}

template <typename Function>
void FavouriteMarks::forEachMarkedBy (std::string_view line, Function&& f) const
{
    const FoldedLine folded (line);

    // The presets listed under the line's own names; only when there are none, those of its key.
    if (const auto [first, last] = byLine.equal_range (folded.folded()); first != last)
    {
        for (auto it = first; it != last; ++it)
            f (it->second);

        return;
    }

    forEachWithKey (folded.key(), f);
}

void FavouriteMarks::setMark (Preset& preset, bool marked)
{
    if (preset.favourite != marked)
        preset.setFavourite (marked);
}

void FavouriteMarks::load (const juce::String& text)
{
    for (auto& [preset, entry] : listed)
    {
        setMark (*const_cast<Preset*> (preset), false);
        entry.stored = false;
    }

    forEachLine (text, [this] (std::string_view line)
                 { forEachMarkedBy (line, [this] (Preset* preset)
                                    {
                                        setMark (*preset, true);
                                        listed.at (preset).stored = true; }); });

    baseline = text;
    putBackUnstored();
}

void FavouriteMarks::load (const StoredFavourites& stored)
{
    load (withSetAside (stored));
}

void FavouriteMarks::putBackUnstored()
{
    const auto setAll = [this] (const Utf8StringSet& lines, bool marked)
    {
        for (const auto& line : lines)
        {
            const auto [first, last] = byLine.equal_range (viewOf (line));

            for (auto it = first; it != last; ++it)
                setMark (*it->second, marked);
        }
    };

    setAll (unstoredMarks, true);
    setAll (unstoredUnmarks, false);
}

void FavouriteMarks::markNewlyListed (const std::vector<Preset*>& newlyListed)
{
    // A new preset can take a line over from the presets of its key (the line
    // now matches a listed preset exactly): those are marked anew too.
    std::unordered_set<Preset*> affected;

    for (auto* preset : newlyListed)
        if (const auto found = listed.find (preset); found != listed.end())
            forEachWithKey (viewOf (found->second.key), [&affected] (Preset* withKey)
                            { affected.insert (withKey); });

    if (affected.empty())
        return;

    // A line marks a preset by the preset's own line or key only: the lines
    // whose folded form and key are none of those are passed over without a
    // look-up among all the listed presets.
    ViewSet affectedLinesAndKeys;

    for (auto* preset : affected)
    {
        const auto& entry = listed.at (preset);
        affectedLinesAndKeys.insert (viewOf (entry.line));
        affectedLinesAndKeys.insert (viewOf (entry.key));
    }

    std::unordered_set<Preset*> marked;
    forEachLine (baseline, [this, &affected, &affectedLinesAndKeys, &marked] (std::string_view line)
                 {
                     const FoldedLine folded (line);

                     if (affectedLinesAndKeys.count (folded.folded()) == 0 && affectedLinesAndKeys.count (folded.key()) == 0)
                         return;

                     forEachMarkedBy (line, [&affected, &marked] (Preset* preset)
                                      {
                                          if (affected.count (preset) > 0)
                                              marked.insert (preset); }); });

    for (auto* preset : affected)
    {
        auto& entry = listed.at (preset);
        entry.stored = marked.count (preset) > 0;
        auto mark = entry.stored;

        if (unstoredMarks.count (entry.line) > 0)
            mark = true;
        else if (unstoredUnmarks.count (entry.line) > 0)
            mark = false;

        setMark (*preset, mark);
    }
}

void FavouriteMarks::deleted (const Preset& preset)
{
    const auto found = listed.find (&preset);

    if (found != listed.end() && (preset.favourite || found->second.stored))
        deletedFavourites.push_back ({ found->second.line, found->second.key });
}

bool FavouriteMarks::hasChanges() const
{
    if (! deletedFavourites.empty())
        return true;

    return std::any_of (listed.begin(), listed.end(), [] (const auto& item)
                        { return item.first->favourite != item.second.stored; });
}

FavouriteMarks::Changes FavouriteMarks::changesSinceBaseline (const std::vector<Preset*>& presets) const
{
    Changes changes;
    Utf8StringSet seen;

    for (auto* preset : presets)
    {
        const auto found = listed.find (preset);

        if (found == listed.end() || preset->favourite == found->second.stored || ! seen.insert (found->second.line).second)
            continue;

        // Presets listed under one name share its line: it stays while one of them is marked.
        auto marked = preset->favourite;
        const auto [first, last] = byLine.equal_range (viewOf (found->second.line));

        for (auto it = first; it != last; ++it)
            marked = marked || it->second->favourite;

        (marked ? changes.marked : changes.unmarked).push_back ({ found->second.line, found->second.key });
    }

    changes.unmarked.insert (changes.unmarked.end(), deletedFavourites.begin(), deletedFavourites.end());
    return changes;
}

juce::String FavouriteMarks::withChanges (const juce::String& stored, const Changes& changes) const
{
    ViewSet removedKeys;

    for (const auto& change : changes.unmarked)
        removedKeys.insert (viewOf (change.key));

    // Lines to be there afterwards: the marked presets', and those of presets
    // still marked that share a key with an unmarked one (a line of that key
    // that marked them goes).
    std::vector<std::string_view> wanted;

    for (const auto& change : changes.marked)
        wanted.push_back (viewOf (change.line));

    for (const auto& key : removedKeys)
        forEachWithKey (key, [this, &wanted] (Preset* withKey)
                        {
                            if (withKey->favourite)
                                wanted.push_back (viewOf (listed.at (withKey).line)); });

    return rewritten (stored, changes.unmarked, wanted);
}

juce::String FavouriteMarks::rewritten (const juce::String& stored, const std::vector<Change>& unmarked, const std::vector<std::string_view>& wanted) const
{
    ViewSet removedLines, removedKeys;

    for (const auto& change : unmarked)
    {
        removedLines.insert (viewOf (change.line));
        removedKeys.insert (viewOf (change.key));
    }

    const ViewSet wantedLines (wanted.begin(), wanted.end());
    ViewSet present;
    std::string text;
    text.reserve ((size_t) stored.getNumBytesAsUTF8() + 64);

    forEachLine (stored, [&] (std::string_view line)
                 {
                     const FoldedLine folded (line);

                     // Every line that marks an unmarked preset: its own, and one of its key that no listed preset has.
                     if (removedLines.count (folded.folded()) > 0
                         || (removedKeys.count (folded.key()) > 0 && byLine.count (folded.folded()) == 0))
                         return;

                     // (The view kept is the wanted line's own: the folded one may die with this line.)
                     if (const auto found = wantedLines.find (folded.folded()); found != wantedLines.end())
                         present.insert (*found);

                     text.append (line).push_back ('\n'); });

    for (const auto& line : wanted)
        if (present.insert (line).second)
            text.append (line).push_back ('\n');

    return juce::String::fromUTF8 (text.data(), (int) text.size());
}

juce::String FavouriteMarks::withSetAside (const StoredFavourites& stored) const
{
    const auto& text = stored.text.has_value() ? *stored.text : baseline;

    if (stored.setAside.empty())
        return text;

    // The last change of each line counts; within one instance's changes its
    // marks come after its unmarks, as its store would have written them.
    std::vector<std::pair<juce::String, bool>> lastChanges;
    Utf8StringMap<size_t> indexOfLine;

    const auto note = [&lastChanges, &indexOfLine] (const juce::String& line, bool marked)
    {
        auto folded = FavouritesText::foldedLine (line);
        const auto [found, added] = indexOfLine.emplace (folded, lastChanges.size());

        if (added)
            lastChanges.emplace_back (std::move (folded), marked);
        else
            lastChanges[found->second].second = marked;
    };

    for (const auto& changes : stored.setAside)
    {
        for (const auto& line : changes.unmarked)
            note (line, false);

        for (const auto& line : changes.marked)
            note (line, true);
    }

    std::vector<Change> unmarked;
    std::vector<std::string_view> wanted;

    for (const auto& [line, marked] : lastChanges)
    {
        if (marked)
            wanted.push_back (viewOf (line));
        else
            unmarked.push_back ({ line, FavouritesText::matchingKey (line) });
    }

    return rewritten (text, unmarked, wanted);
}

juce::Result FavouriteMarks::store (const std::vector<Preset*>& presets, const Write& write)
{
    const auto changes = changesSinceBaseline (presets);

    if (changes.isEmpty())
    {
        unstoredMarks.clear();
        unstoredUnmarks.clear();
        return juce::Result::ok();
    }

    FavouriteChanges ownChanges;

    for (const auto& change : changes.marked)
        ownChanges.marked.add (change.line);

    for (const auto& change : changes.unmarked)
        ownChanges.unmarked.add (change.line);

    juce::String written;

    const auto merge = [this, &changes, &written] (const StoredFavourites& stored) -> std::optional<juce::String>
    {
        // Another instance stored favourites, or set changes aside, since the
        // baseline: its marks first, this instance's changes on top. Nothing
        // stored at all (the settings went): the baseline is written again with the changes.
        const auto now = withSetAside (stored);

        if (! Utf8StringEqual() (now, baseline))
        {
            std::vector<std::pair<Preset*, bool>> marks;

            for (auto& [preset, entry] : listed)
                if (preset->favourite != entry.stored)
                    marks.emplace_back (const_cast<Preset*> (preset), preset->favourite);

            load (now);

            for (auto& [preset, marked] : marks)
                setMark (*preset, marked);
        }

        written = withChanges (now, changes);
        return written;
    };

    const auto saved = write (merge, ownChanges);

    if (saved.result.failed())
    {
        for (const auto& change : changes.marked)
        {
            unstoredMarks.insert (change.line);
            unstoredUnmarks.erase (change.line);
        }

        for (const auto& change : changes.unmarked)
        {
            unstoredUnmarks.insert (change.line);
            unstoredMarks.erase (change.line);
        }

        return saved.result;
    }

    // Set aside, the changes are on top of what is stored for every reader, as they are here.
    baseline = saved.setAside ? withSetAside ({ baseline, { ownChanges } }) : written;

    for (auto& [preset, entry] : listed)
        entry.stored = preset->favourite;

    unstoredMarks.clear();
    unstoredUnmarks.clear();
    deletedFavourites.clear();
    return saved.result;
}

juce::String FavouriteMarks::lineOf (const Preset& preset)
{
    return FavouritesText::lineFor (preset.parent != nullptr ? preset.parent->name : juce::String(), preset.name);
}

juce::String FavouriteMarks::textOf (const std::vector<Preset*>& presets)
{
    juce::StringArray lines;

    for (auto* preset : presets)
        if (preset->favourite)
            lines.add (lineOf (*preset));

    return FavouritesText::joinLines (lines);
}
