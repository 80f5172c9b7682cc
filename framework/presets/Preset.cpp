/*
 * Keeps each preset in its parent directory's presets list from construction to destruction, and
 * records in directoryNames the browser lists it appears in: "ALL" first, then the extra names,
 * then "FAVOURITES" while starred. The file constructor builds on the basic one and adds a path
 * with kind folderFile; createUserPreset builds on the file form and switches the kind to
 * userFile.
 */
#include "Preset.h"

#include <algorithm>

Preset::Preset (juce::String presetName,
                PresetDirectory* parentDirectory,
                const std::vector<juce::String>& extraDirectoryNames,
                std::vector<juce::String> presetCategories)
    : PresetObject (std::move (presetName)),
      parent (parentDirectory),
      categories (std::move (presetCategories))
{
    jassert (parent != nullptr);
    // Shared texts and room for "FAVOURITES": a large library makes a hundred thousand presets at start-up.
    static const juce::String allName ("ALL");
    directoryNames.reserve (extraDirectoryNames.size() + 2);
    // "ALL" goes in before the extras, so it is always the first name, whatever the caller passes.
    directoryNames.push_back (allName);
    directoryNames.insert (directoryNames.end(), extraDirectoryNames.begin(), extraDirectoryNames.end());

    // Without this check, a null parent would be dereferenced in release builds, where the jassert
    // does nothing.
    if (parent != nullptr)
        parent->presets.push_back (this);
}

Preset::Preset (juce::String filePath,
                juce::String presetName,
                PresetDirectory* parentDirectory,
                const std::vector<juce::String>& extraDirectoryNames,
                std::vector<juce::String> presetCategories)
    : Preset (std::move (presetName), parentDirectory, extraDirectoryNames, std::move (presetCategories))
{
    kind = PresetKind::folderFile;
    path = std::move (filePath);
}

Preset::~Preset()
{
    if (parent != nullptr)
    {
        auto& siblings = parent->presets;
        // Erase-remove drops every copy of this pointer from the parent's list; the scan is linear
        // in the number of siblings.
        siblings.erase (std::remove (siblings.begin(), siblings.end(), this), siblings.end());
    }
}

Preset* Preset::createUserPreset (juce::String filePath,
                                  juce::String presetName,
                                  PresetDirectory* userDirectory,
                                  std::vector<juce::String> presetCategories)
{
    static const std::vector<juce::String> userNames { "USER" };
    // The file constructor sets kind to folderFile first, and the next line overrides it.
    auto* preset = new Preset (std::move (filePath), std::move (presetName), userDirectory, userNames, std::move (presetCategories));
    preset->kind = PresetKind::userFile;
    return preset;
}

void Preset::setFavourite (bool shouldBeFavourite)
{
    // One shared text, not a new one for each of a large library's presets.
    static const juce::String favouritesName ("FAVOURITES");
    favourite = shouldBeFavourite;

    // Each true call appends another "FAVOURITES" entry, and one false call removes all of them.
    if (shouldBeFavourite)
        directoryNames.push_back (favouritesName);
    else
        directoryNames.erase (std::remove (directoryNames.begin(), directoryNames.end(), favouritesName), directoryNames.end());
}

bool Preset::isListedIn (const juce::String& directoryName) const
{
    return std::find (directoryNames.begin(), directoryNames.end(), directoryName) != directoryNames.end();
}
