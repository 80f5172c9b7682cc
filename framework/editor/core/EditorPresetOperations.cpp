#include "core/Editor.h"

#include "PluginProcessor.h"
#include "PresetManager.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

void Editor::refreshPresetList()
{
    header->setPresetList (presetManager->getFilteredPresets());
    // A null selection (nothing loaded from a stored preset) clears the browser's too.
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
    auto& manager = *presetManager;

    if (! manager.savePreset (name, categories))
    {
        header->presetBrowser->showSaveFailure (manager.getLastSaveFailure());
        return;
    }

    header->setPresetList (manager.getFilteredPresets());

    // By its file: a factory or pack preset may have the same name.
    if (manager.selectPresetByFile (manager.getLastSavedFile(), true))
    {
        // The parameters are what was just written, also when that preset was already current.
        manager.modified = false;
        manager.nameChanged = true;
        header->presetBrowser->selectPreset (manager.selectedPreset);
    }
}

void Editor::deletePreset (Preset* preset)
{
    if (! presetManager->deletePreset (preset))
        return;

    header->setPresetList (presetManager->getFilteredPresets());
    header->presetBrowser->selectPreset (presetManager->selectedPreset);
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
