#include "core/Editor.h"

#include "ParameterEdit.h"
#include "PluginProcessor.h"
#include "PresetManager.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

void Editor::refreshPresetList()
{
    // Built from the lists as they are now: the timer need not build it again.
    presetManager->listChanged = false;
    header->setPresetList (presetManager->getFilteredPresets());
    // A null selection (nothing loaded from a stored preset) clears the browser's too.
    header->presetBrowser->selectPreset (presetManager->selectedPreset);
}

void Editor::directorySelected (PresetDirectory* directory)
{
    presetManager->selectedDirectory = directory;
    refreshPresetList();
}

bool Editor::reportIfPresetIsGone (Preset* preset, const juce::String& message)
{
    if (! presetManager->forgetPresetIfFileIsGone (preset))
        return false;

    refreshPresetList();
    header->showPresetNotice (message);
    return true;
}

void Editor::presetSelected (Preset* preset)
{
    if (reportIfPresetIsGone (preset, "That preset was deleted elsewhere. The list is up to date again."))
        return;

    if (presetManager->loadPreset (preset) && presetManager->selectedPreset != nullptr)
        header->presetBrowser->selectPreset (presetManager->selectedPreset);

    // Nothing was loaded: the highlight goes back to the preset the settings came from.
    if (const auto failure = presetManager->getLastLoadFailure(); failure.isNotEmpty())
    {
        header->presetBrowser->selectPreset (presetManager->selectedPreset);
        header->showPresetNotice ("That preset could not be read: " + failure + ".");
    }
}

void Editor::savePreset (Preset* preset)
{
    if (preset == nullptr)
        return;

    // A user preset's file keeps its own spelling (the list shows the name upper-cased).
    const auto name = preset->kind == PresetKind::userFile ? juce::File (preset->path).getFileNameWithoutExtension() : preset->name;

    // Not written back without the user knowing: the save-as dialog offers it under its name.
    if (presetManager->forgetPresetIfFileIsGone (preset))
    {
        refreshPresetList();
        header->presetBrowser->saveAsDialog->nameField->setText (name, false);
        header->presetBrowser->showSaveFailure ("Deleted elsewhere: save it again?");
        return;
    }

    // The categories another process gave the file since it was listed stay.
    savePresetAs (name, presetManager->categoriesForSave (*preset));
}

void Editor::savePresetAs (juce::String name, std::vector<juce::String> categories)
{
    auto& manager = *presetManager;

    if (! manager.savePreset (name, categories))
    {
        // A save lists the folders again first when they changed: the presets
        // of files that went are gone, and the lists shown must not hold them.
        if (manager.listChanged)
            refreshPresetList();

        header->presetBrowser->showSaveFailure (manager.getLastSaveFailure());
        return;
    }

    // Not loaded: loading would reset the kernel (losing the pre-delay and the
    // tail while the host plays) and round the parameters through the file's text.
    const auto adopted = manager.adoptSavedPreset();
    refreshPresetList();

    if (adopted)
        showSavedPreset();
}

void Editor::showSavedPreset()
{
    auto& browser = *header->presetBrowser;
    auto* saved = presetManager->selectedPreset;
    auto hidden = [&browser, saved]
    { return browser.presetModel->indexOf (saved) < 0; };

    // Its own folder when the folder shown (a factory folder, say) does not hold it.
    if (hidden() && presetManager->selectedDirectory != nullptr)
        browser.showDirectory (saved->parent);

    if (hidden() && presetManager->searchText.isNotEmpty())
    {
        browser.searchField->setText ({}, false);
        searchTextChanged ({});
    }

    browser.selectPreset (saved);
}

void Editor::deletePreset (Preset* preset)
{
    if (reportIfPresetIsGone (preset, "That preset was already deleted elsewhere. The list is up to date again."))
        return;

    // A delete lists the folders again first when they changed (as a save does).
    if (! presetManager->deletePreset (preset))
    {
        if (presetManager->listChanged)
            refreshPresetList();

        return;
    }

    refreshPresetList();
    reportFavouritesFailure();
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
    reportFavouritesFailure();
}

void Editor::reportFavouritesFailure()
{
    const auto& reason = presetManager->getLastFavouritesFailure();

    if (reason.isNotEmpty())
        header->showPresetNotice ("Favourites not saved. " + reason + ".");
}

void Editor::randomiseParameters()
{
    pluginProcessor.randomiseParameters();
}

void Editor::undo()
{
    // Values a knob has not yet handed to the tree belong to the step being undone.
    ParameterEdit::recordPendingValues (&pluginProcessor.parameters);

    if (pluginProcessor.undoManager.undo())
        presetManager->updateModifiedFromStoredState();
}

void Editor::redo()
{
    ParameterEdit::recordPendingValues (&pluginProcessor.parameters);

    if (pluginProcessor.undoManager.redo())
        presetManager->updateModifiedFromStoredState();
}

void Editor::presetBrowserClosed()
{
    static_cast<PresetManagerDelegate&> (pluginProcessor).loadFavourites();
    refreshPresetList();
}
