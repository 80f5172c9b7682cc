#pragma once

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

    /** Stores the favourites text in the plug-in's settings (see PluginSettingsStore).
        False when it could not be stored now (the preset manager tries again at its next save). */
    virtual bool saveFavourites (juce::String text) = 0;

    /** Reloads the stored favourites text and, when it is not empty, hands it
        to PresetManager::loadFavourites. */
    virtual void loadFavourites() = 0;

    virtual ParameterList* getParameterList() = 0;

    /** A copy of the parameter tree's current state. */
    virtual juce::ValueTree getState() = 0;
};
