#pragma once

#include "PresetDirectory.h"

#include <vector>

/** Where a preset comes from. */
namespace PresetKind
{
constexpr int userFile = 1; ///< a file in the user presets folder
constexpr int defaultState = 2; ///< "DEFAULT": the parameter tree's state at start-up
constexpr int archiveEntry = 3; ///< an entry of the embedded factory archive
constexpr int folderFile = 4; ///< a file in a folder directory
} // namespace PresetKind

/** One preset in the lists. Owned by the preset manager; message thread only.
    A preset adds itself to its parent's list when made and removes itself
    when destroyed, so presets must go before their directories. */
class Preset : public PresetObject
{
public:
    /** A preset of kind 2; the parent must not be null. */
    Preset (juce::String presetName,
            PresetDirectory* parentDirectory,
            const std::vector<juce::String>& extraDirectoryNames,
            std::vector<juce::String> presetCategories);

    /** File form: kind 4 with the given path. */
    Preset (juce::String filePath,
            juce::String presetName,
            PresetDirectory* parentDirectory,
            const std::vector<juce::String>& extraDirectoryNames,
            std::vector<juce::String> presetCategories);

    ~Preset() override;

    /** A kind-1 preset listed in "ALL" and "USER". The caller owns it. */
    static Preset* createUserPreset (juce::String filePath,
                                     juce::String presetName,
                                     PresetDirectory* userDirectory,
                                     std::vector<juce::String> presetCategories);

    /** true appends "FAVOURITES" to directoryNames, false removes every one. */
    void setFavourite (bool shouldBeFavourite);

    /** True when the preset is listed in a directory of that name. */
    bool isListedIn (const juce::String& directoryName) const;

    int kind = PresetKind::defaultState;
    PresetDirectory* parent = nullptr;
    bool favourite = false;
    std::vector<juce::String> directoryNames;
    std::vector<juce::String> categories;
    int archiveEntryIndex = -1;
};
