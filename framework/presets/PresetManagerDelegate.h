#pragma once

#include "FavouriteChanges.h"

#include <juce_data_structures/juce_data_structures.h>

class ParameterList;

/** What the preset manager needs from the plug-in processor. Called on the
    message thread only. */
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    /** Replaces the parameter tree's state with a loaded preset's state. */
    virtual void setState (juce::ValueTree newState) = 0;

    /** Stores the favourites in the plug-in's settings (see
        PluginSettingsStore::mergeFavourites): under one hold of the settings
        lock, what is stored now goes to merge and what merge returns is
        stored; when another process holds the lock, the changes may be set
        aside instead. A failure says why nothing was stored (merge may have run). */
    virtual FavouritesSaved saveFavourites (const FavouritesMerge& merge, const FavouriteChanges& changes) = 0;

    /** Reloads the stored favourites (taking in the changes set aside when
        the settings lock is free) and, when anything is stored, hands them to
        PresetManager::loadFavourites. */
    virtual void loadFavourites() = 0;

    virtual ParameterList* getParameterList() = 0;

    /** A copy of the parameter tree's current state. */
    virtual juce::ValueTree getState() = 0;
};
