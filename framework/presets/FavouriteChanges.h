#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

/** What one instance changed in the stored favourites, as own lines (see
    FavouritesText): the presets it marked, and those it unmarked or deleted.
    A line in both counts as marked (another listed preset has its name). */
struct FavouriteChanges
{
    juce::StringArray marked, unmarked;

    bool isEmpty() const { return marked.isEmpty() && unmarked.isEmpty(); }
};

/** The favourites as the settings hold them now: the stored text (nothing
    when none is stored, or it cannot be read now), and the changes instances
    set aside while another process held the settings lock, oldest first
    (see SetAsideFavourites). */
struct StoredFavourites
{
    std::optional<juce::String> text;
    std::vector<FavouriteChanges> setAside;

    bool isEmpty() const { return ! text.has_value() && setAside.empty(); }
};

/** Given what is stored now, returns the favourites text to store; nothing
    leaves everything as it is. */
using FavouritesMerge = std::function<std::optional<juce::String> (const StoredFavourites& stored)>;

/** How a store of the favourites ended: stored, or set aside for the next
    holder of the settings lock (both ok), or neither (result says why). */
struct FavouritesSaved
{
    juce::Result result = juce::Result::ok();
    bool setAside = false;
};
