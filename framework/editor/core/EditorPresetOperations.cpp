#include "core/Editor.h"

#include "PluginProcessor.h"
#include "PresetManager.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

void Editor::refreshPresetList()
{
    header->setPresetList (presetManager->getFilteredPresets());

    if (presetManager->selectedPreset != nullptr)
        header->presetBrowser->selectPreset (presetManager->selectedPreset);
}

void Editor::directorySelected (PresetDirectory* directory)
{
    presetManager->selectedDirectory = directory;
    refreshPresetList();
}

void Editor::presetSelected (Preset* preset)
{
    if (presetManager->loadPreset (preset) && presetManager->selectedPreset != nullptr)
        header->presetBrowser->selectPreset (presetManager->selectedPreset);
}

void Editor::savePreset (Preset* preset)
{
    if (preset != nullptr)
        savePresetAs (preset->name, preset->categories);
}

void Editor::savePresetAs (juce::String name, std::vector<juce::String> categories)
{
    if (! presetManager->savePreset (name, categories))
        return;

    header->setPresetList (presetManager->getFilteredPresets());

    if (presetManager->selectPresetByName (name.toUpperCase(), true) && presetManager->selectedPreset != nullptr)
        header->presetBrowser->selectPreset (presetManager->selectedPreset);
}

void Editor::deletePreset (Preset* preset)
{
    if (presetManager->deletePreset (preset))
        header->setPresetList (presetManager->getFilteredPresets());
}

void Editor::categoriesChanged (std::vector<juce::String> categories)
{
    presetManager->selectedCategories = std::move (categories);
    refreshPresetList();
}

void Editor::searchTextChanged (juce::String text)
{
    presetManager->searchText = std::move (text);
    refreshPresetList();
}

void Editor::favouritesChanged()
{
    refreshPresetList();
    presetManager->saveFavourites();
}

void Editor::randomiseParameters()
{
    pluginProcessor.randomiseParameters();
}

void Editor::undo()
{
    if (pluginProcessor.undoManager.canUndo())
        pluginProcessor.undoManager.undo();
}

void Editor::redo()
{
    if (pluginProcessor.undoManager.canRedo())
        pluginProcessor.undoManager.redo();
}

void Editor::presetBrowserClosed()
{
    static_cast<PresetManagerDelegate&> (pluginProcessor).loadFavourites();
    refreshPresetList();
}
