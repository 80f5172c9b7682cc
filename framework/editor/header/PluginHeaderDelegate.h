#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class Preset;
class PresetDirectory;

/** The header's owner (the editor): receives the preset browser's requests,
    which the header forwards, and the header's own button clicks. Arguments
    are copies; nothing returns a value. Message thread only. */
class PluginHeaderDelegate
{
public:
    virtual ~PluginHeaderDelegate() = default;

    /** The user picked a folder in the browser. */
    virtual void directorySelected (PresetDirectory* directory) = 0;
    /** The user picked a preset; the owner loads it and, when that works, lets the
      browser show the preset manager's selected preset. */
    virtual void presetSelected (Preset* preset) = 0;
    /** Overwrite the given user preset. */
    virtual void savePreset (Preset* preset) = 0;
    /** Save the current state as a user preset of that name with those categories. */
    virtual void savePresetAs (juce::String name, std::vector<juce::String> categories) = 0;
    /** Delete the given user preset. */
    virtual void deletePreset (Preset* preset) = 0;
    /** New category filter. */
    virtual void categoriesChanged (std::vector<juce::String> categories) = 0;
    /** New search text. */
    virtual void searchTextChanged (juce::String text) = 0;
    /** A favourite mark was toggled. */
    virtual void favouritesChanged() = 0;
    /** The dice button was clicked. */
    virtual void randomiseParameters() = 0;
    /** The undo button was clicked. */
    virtual void undo() = 0;
    /** The redo button was clicked. */
    virtual void redo() = 0;
    /** The preset name button closed the browser. */
    virtual void presetBrowserClosed() = 0;
};
