#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <optional>

class ParameterList;

/** What the preset manager needs from the plug-in processor. Called on the
    message thread only. */
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    /** Replaces the parameter tree's state with a loaded preset's state. */
    virtual void setState (juce::ValueTree newState) = 0;

    /** Given the favourites text stored now (nothing when none is), returns the text to store. */
    using FavouritesMerge = std::function<juce::String (const std::optional<juce::String>& stored)>;

    /** Stores the favourites in the plug-in's settings (see
        PluginSettingsStore::mergeFavourites): under one hold of the settings
        lock, what is stored now goes to merge and what merge returns is
        stored. A failure says why nothing was stored (merge may have run). */
    virtual juce::Result saveFavourites (const FavouritesMerge& merge) = 0;

    /** Reloads the stored favourites text and, when it is not empty, hands it
        to PresetManager::loadFavourites. */
    virtual void loadFavourites() = 0;

    virtual ParameterList* getParameterList() = 0;

    /** A copy of the parameter tree's current state. */
    virtual juce::ValueTree getState() = 0;
};
