#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class Preset;
class PresetDirectory;

/** Receives every request of the preset browser (implemented by the plug-in
    header, which forwards them to the editor). Message thread only. */
class PresetBrowserDelegate
{
public:
    virtual ~PresetBrowserDelegate() = default;

    /** The user picked a folder. */
    virtual void directorySelected (PresetDirectory* directory) = 0;
    /** The user picked a preset (a click, or the list's selection moved). */
    virtual void presetSelected (Preset* preset) = 0;
    /** Overwrite the current user preset (confirmed). */
    virtual void saveCurrentPreset() = 0;
    /** Whether saving under that name would replace a stored user preset, so the
        browser asks before it does. */
    virtual bool wouldReplaceUserPreset (const juce::String& name) { return false; }
    /** Save the current state as a new user preset; the name is as typed. */
    virtual void savePresetAs (juce::String name, std::vector<juce::String> categories) = 0;
    /** Delete the current user preset (confirmed). */
    virtual void deleteCurrentPreset() = 0;
    /** The category filter changed: the selected categories, lower case. */
    virtual void categoriesChanged (std::vector<juce::String> categories) = 0;
    /** The search text changed: the field's whole text, also when empty. */
    virtual void searchTextChanged (juce::String text) = 0;
    /** A favourite mark was toggled; the preset's flag is already set. */
    virtual void favouritesChanged() = 0;
};
