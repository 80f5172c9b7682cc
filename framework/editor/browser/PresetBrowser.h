#pragma once

#include "browser/BrowserListBoxModel.h"
#include "browser/CategoriesSelector.h"
#include "browser/ConfirmDialog.h"
#include "browser/PresetBrowserDelegate.h"
#include "browser/PresetPackInfoView.h"
#include "browser/SaveAsDialog.h"
#include "lookandfeel/PresetButtonLookAndFeel.h"
#include "overlays/Overlay.h"

#include <memory>
#include <optional>
#include <vector>

class Preset;
class PresetObject;

/**
    The overlay in which the user picks a folder and a preset, filters by
    search text and categories, marks favourites, and saves, saves-as or
    deletes user presets. It keeps no preset data: the lists are handed to it
    (setDirectories, setPresets) and every request goes out through the
    delegate. The editor and the header reach the public members directly
    (presetList and presetModel to step through presets, categoriesSelector to
    show the manager's categories). Message thread only.
*/
class PresetBrowser : public Overlay,
                      public BrowserListBoxModelDelegate,
                      public ConfirmDialogDelegate,
                      public SaveAsDialogDelegate,
                      public CategoriesSelectorDelegate
{
public:
    /** @param categories           the category names the design offers (none: no selector)
      @param showsPresetPackInfo  whether the pack panel is shown at the left */
    PresetBrowser (std::vector<juce::String> categories, bool showsPresetPackInfo);
    ~PresetBrowser() override;

    /** The folder list's items (the preset manager's folders); not owned. */
    void setDirectories (const std::vector<PresetObject*>& directories);
    /** The preset list's items (the filtered presets); not owned. */
    void setPresets (const std::vector<PresetObject*>& presets);

    /** Shows a preset as the selected one: its row (deselects when it is not listed),
      "SAVE"/"DELETE" for a listed user preset, its categories outlined, its folder in
      the pack panel, and its name and categories proposed for "SAVE AS...". Null shows
      that no stored preset is loaded: no row, "SAVE" and "DELETE" disabled. */
    void selectPreset (Preset* preset);

    /** Selects a folder's row as a click would (the delegate is told). */
    void showDirectory (PresetDirectory* directory);

    /** Tells the user something the browser did on its own, in a panel with "OK". */
    void showNotice (const juce::String& message);

    /** A save failed: the save-as dialog shows (or stays open) with the reason,
      so the user can fix the name or try again. */
    void showSaveFailure (const juce::String& reason);

    void rowSelected (BrowserListBoxModel* model, PresetObject* item, int row) override;
    void itemButtonClicked (PresetObject* item) override;
    void confirmed (int mode) override;
    void saveAs (juce::String name, std::vector<juce::String> selectedCategories) override;
    void selectionChanged (std::vector<juce::String> selected) override;

    void visibilityChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<CategoriesSelector> categoriesSelector;
    /** Not owned; null until the overlays manager sets it. Requests are dropped while null. */
    PresetBrowserDelegate* delegate = nullptr;
    bool showsPresetPackInfo = false;
    std::vector<juce::String> categories;
    std::unique_ptr<PresetPackInfoView> packInfoView;
    std::unique_ptr<juce::ListBox> directoryList;
    std::unique_ptr<juce::ListBox> presetList;
    std::unique_ptr<BrowserListBoxModel> directoryModel;
    std::unique_ptr<BrowserListBoxModel> presetModel;
    std::unique_ptr<juce::TextEditor> searchField;
    std::unique_ptr<juce::TextButton> saveButton;
    std::unique_ptr<juce::TextButton> saveAsButton;
    std::unique_ptr<juce::TextButton> deleteButton;
    std::unique_ptr<juce::TextButton> doneButton;
    PresetButtonLookAndFeel presetButtonLookAndFeel;
    std::unique_ptr<ConfirmDialog> confirmDialog;
    std::unique_ptr<SaveAsDialog> saveAsDialog;

private:
    void setUpSearchField();
    void setUpList (juce::ListBox& list, BrowserListBoxModel& model);
    void setUpButton (juce::TextButton& button, juce::Colour textOnColour);
    void outlinePresetCategories (const Preset& preset);
    void askToConfirm (int mode);

    /** A save-as that would replace a stored preset, waiting for the overwrite question's answer. */
    struct PendingSaveAs
    {
        juce::String name;
        std::vector<juce::String> categories;
    };
    std::optional<PendingSaveAs> pendingSaveAs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
