/*
 * Exercises the reverb editor's preset and undo operations against a real processor from
 * EditorFixture, reading the results from the header, the preset browser and the preset manager.
 * Most steps go through the header or the browser the way a click would, then call timerCallback,
 * because the header's buttons and the shown preset name change only on the timer. Posted messages
 * are delivered with MessageLoopWaits before state is read, and copyState lets the parameter tree
 * take in an edit as an undo step. Listed names are compared in upper case, while files on disk
 * keep the spelling they were saved with.
 */
#include "EditorTestFixture.h"
#include "MessageLoopWaits.h"

#include "PresetFolders.h"
#include "PresetManager.h"
#include "ReverbEditor.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

#include <algorithm>
#include <iterator>

namespace
{
// True when any preset in the header's current list has exactly this name; the list holds names in
// upper case, so callers pass them that way.
bool listsPreset (const PluginHeader& header, const juce::String& name)
{
    return std::any_of (header.presets.begin(), header.presets.end(), [&name] (const Preset* preset)
                        { return preset->name == name; });
}

// Every listed preset with this name, in list order; there is more than one when a user preset
// shares a factory preset's name.
std::vector<Preset*> listedNamed (const PluginHeader& header, const juce::String& name)
{
    std::vector<Preset*> found;
    std::copy_if (header.presets.begin(), header.presets.end(), std::back_inserter (found), [&name] (const Preset* preset)
                  { return preset->name == name; });
    return found;
}
} // namespace

struct EditorOperationsTest : public EditorFixture
{
    // Returns the parameter's value in its own range rather than 0 to 1, so tests can compare
    // seconds or percent directly.
    float plainValue (const juce::String& id) const
    {
        auto* parameter = processor->parameters.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }
};

TEST_F (EditorOperationsTest, UndoButtonsFollowTheHistoryAndUndoARandomiseInOneStep)
{
    ReverbEditor editor (*processor);
    auto& undoManager = processor->undoManager;
    // Start from an empty history so the undo and redo buttons begin disabled.
    undoManager.clearUndoHistory();

    editor.timerCallback();
    EXPECT_FALSE (editor.header->undoButton->isEnabled());
    EXPECT_FALSE (editor.header->redoButton->isEnabled());
    editor.undo(); // nothing to undo: no effect

    std::vector<float> before;
    // The normalised value of every parameter, to compare after the undo.
    for (auto* parameter : processor->getParameters())
        before.push_back (parameter->getValue());

    editor.header->randomiseButton->triggerClick();
    // The randomise goes through posted messages, so they are delivered before the state is copied
    // into the undo history.
    MessageLoopWaits::deliverPosted();
    processor->parameters.copyState();
    editor.timerCallback();
    EXPECT_TRUE (editor.header->undoButton->isEnabled());

    editor.header->undoButton->triggerClick();
    MessageLoopWaits::deliverPosted();
    editor.timerCallback();

    std::vector<float> after;
    for (auto* parameter : processor->getParameters())
        after.push_back (parameter->getValue());
    // One undo restores every parameter only if the randomise was recorded as a single step.
    // Afterwards undo is disabled and redo enabled.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR (after[i], before[i], 1e-6f) << i;
    EXPECT_TRUE (editor.header->redoButton->isEnabled());
    EXPECT_FALSE (editor.header->undoButton->isEnabled());
}

TEST_F (EditorOperationsTest, SaveAsListsAndSelectsTheNewPresetAndARejectedNameChangesNothing)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();

    // The name is given in mixed case and listed in upper case.
    editor.header->savePresetAs ("Big Hall", {});
    EXPECT_TRUE (listsPreset (*editor.header, "BIG HALL"));
    ASSERT_NE (manager.selectedPreset, nullptr);
    EXPECT_EQ (manager.selectedPreset->name, "BIG HALL");
    EXPECT_EQ (editor.header->presetBrowser->presetList->getSelectedRow(), editor.header->presetBrowser->presetModel->indexOf (manager.selectedPreset));

    const auto listBefore = editor.header->presets;
    // A name that climbs out of the presets folder is refused, and the list and the selection stay
    // as they were.
    editor.savePresetAs ("../outside", {});
    EXPECT_EQ (editor.header->presets, listBefore);
    EXPECT_EQ (manager.selectedPreset->name, "BIG HALL");

    // Deleting the selected preset takes it off the list again.
    editor.deletePreset (manager.selectedPreset);
    EXPECT_FALSE (listsPreset (*editor.header, "BIG HALL"));
}

TEST_F (EditorOperationsTest, PickingAPresetLoadsItAndTheTimerShowsItsName)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();

    // Any preset other than DEFAULT, so that selecting it is a real change.
    auto found = std::find_if (manager.presets.begin(), manager.presets.end(), [] (const Preset* preset)
                               { return preset->name != "DEFAULT"; });
    ASSERT_NE (found, manager.presets.end());

    // Selecting a preset loads it at once, but the name button shows it only after the next timer
    // call.
    editor.header->presetSelected (*found);
    EXPECT_EQ (manager.currentPreset, *found);
    EXPECT_EQ (editor.header->presetBrowser->presetList->getSelectedRow(), editor.header->presetBrowser->presetModel->indexOf (*found));

    editor.timerCallback();
    EXPECT_EQ (editor.header->presetNameButton->getButtonText(), (*found)->name);
}

TEST_F (EditorOperationsTest, FiltersAndTheListChangedFlagRefreshTheHeadersList)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    const auto all = editor.header->presets.size();
    ASSERT_GT (all, 1u);

    // A search that matches nothing empties the header's list, and the text is kept on the
    // manager.
    editor.header->searchTextChanged ("no preset is called this");
    EXPECT_TRUE (editor.header->presets.empty());
    EXPECT_EQ (manager.searchText, "no preset is called this");

    // With the search cleared and listChanged raised, the next timer call rebuilds the full list
    // and lowers the flag.
    manager.searchText = {};
    manager.listChanged = true;
    editor.timerCallback();
    EXPECT_EQ (editor.header->presets.size(), all);
    EXPECT_FALSE (manager.listChanged.load());

    editor.header->directorySelected (manager.userDirectory);
    EXPECT_EQ (manager.selectedDirectory, manager.userDirectory);
}

TEST_F (EditorOperationsTest, FavouritesAreStoredWhenMarkedAndReadBackWhenTheBrowserCloses)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto found = std::find_if (manager.presets.begin(), manager.presets.end(), [] (const Preset* preset)
                               { return preset->name != "DEFAULT"; });
    ASSERT_NE (found, manager.presets.end());
    auto* preset = *found;

    preset->setFavourite (true);
    editor.header->favouritesChanged(); // stores the favourites

    // Reading the stored favourites back marks the preset again.
    preset->setFavourite (false);
    editor.presetBrowserClosed();
    EXPECT_TRUE (preset->favourite);
}

TEST_F (EditorOperationsTest, AFavouriteThatCannotBeStoredIsReportedAndKeptForTheNextTry)
{
    ReverbEditor editor (*processor);
    auto& notice = *editor.header->presetBrowser->confirmDialog;
    // The path the favourites are stored at.
    const auto settings = processor->getSettingsStore().getFile();

    // A folder stands where the settings file belongs: it is not replaced.
    ASSERT_TRUE (settings.getChildFile ("inside").create());
    findPreset ("PLATE")->setFavourite (true);
    editor.header->favouritesChanged();

    // The failure shows as a notice rather than a confirmation, and the blocking folder is left in
    // place.
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.mode, ConfirmDialog::noticeMode);
    EXPECT_EQ (notice.messageLabel->getText(), "Favourites not saved. The settings file is not a regular file.");
    EXPECT_TRUE (settings.getChildFile ("inside").existsAsFile());
    editor.presetBrowserClosed(); // reads the stored favourites back
    // The favourite survives the failed store, so it is still there for the next attempt.
    EXPECT_TRUE (findPreset ("PLATE")->favourite);
    notice.cancelButton->onClick();

    // Once the way is clear, the next change stores both.
    ASSERT_TRUE (settings.deleteRecursively());
    findPreset ("HALL")->setFavourite (true);
    editor.header->favouritesChanged();
    EXPECT_FALSE (notice.isVisible());
    // The stored text lists both favourites, one folder/name path per line with a closing newline.
    // PLATE, from the failed attempt, is written now as well.
    EXPECT_EQ (processor->getSettingsStore().loadFavouritesText(), "FACTORY/HALL\nFACTORY/PLATE\n");
}

TEST_F (EditorOperationsTest, AFavouritesNoticeSaysWhatIsWrongWithTheSettingsFolderOnTheNoticesOneLine)
{
    ReverbEditor editor (*processor);
    auto& label = *editor.header->presetBrowser->confirmDialog->messageLabel;
    const auto folder = processor->getSettingsStore().getFile().getParentDirectory();

    // The settings folder's name taken by a file: the folder cannot be made.
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.getParentDirectory().createDirectory());
    // A plain file now stands at the folder's path, so the folder cannot be created.
    ASSERT_TRUE (folder.replaceWithText ("a file"));
    findPreset ("PLATE")->setFavourite (true);
    editor.header->favouritesChanged();
    EXPECT_EQ (label.getText(), "Favourites not saved. The settings folder cannot be made.");

    // Every reason the settings give fits the line whole, as the label draws it (squeezed
    // as far as it allows, never cut short with an ellipsis or wrapped).
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
    const auto font = label.getLookAndFeel().getLabelFont (label);
    ASSERT_GT (area.getWidth(), 0.0f);

    for (const auto* reason : { "The settings folder cannot be made",
                                "The settings folder is read-only",
                                "The settings lock file cannot be used",
                                "The settings are locked by another instance",
                                "The settings file is not a regular file",
                                "This version cannot read the settings file",
                                "The settings file is too large to be read" })
    {
        const auto notice = juce::String ("Favourites not saved. ") + reason + ".";
        juce::GlyphArrangement glyphs;
        // The number of lines allowed is however many font heights fit the area, and at least one;
        // an area 20 high with a 15-high font allows one line. Text may be squeezed down to the
        // label's minimum horizontal scale, as the label itself does.
        glyphs.addFittedText (font, notice, area.getX(), area.getY(), area.getWidth(), area.getHeight(), label.getJustificationType(), juce::jmax (1, (int) (area.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());
        juce::String shown;

        for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
            shown += juce::String::charToString (glyphs.getGlyph (i).getCharacter());

        // Rebuilding the text from the glyphs gives back the whole notice only when nothing was
        // cut off or replaced by an ellipsis.
        EXPECT_EQ (shown, notice);
    }
}

TEST_F (EditorOperationsTest, SavingAsAFactoryPresetsNameSelectsTheUsersOwnPreset)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    // A reverb time to find again after saving.
    setPlain ("ReverbTime", 9.0f);

    // Saving under a factory preset's name makes a user file, Plate.rbprs, and the factory preset
    // stays listed beside it.
    editor.header->savePresetAs ("Plate", {});

    auto* saved = manager.currentPreset;
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->kind, PresetKind::userFile);
    EXPECT_EQ (juce::File (saved->path), getUserDataFolder ("Presets").getChildFile ("Plate.rbprs"));
    EXPECT_EQ (manager.selectedPreset, saved);
    EXPECT_NEAR (plainValue ("ReverbTime"), 9.0f, 0.01f);
    EXPECT_EQ (browser.presetList->getSelectedRow(), browser.presetModel->indexOf (saved));
    EXPECT_TRUE (browser.saveButton->isEnabled());
    EXPECT_TRUE (browser.deleteButton->isEnabled());

    editor.timerCallback();
    EXPECT_EQ (editor.header->presetNameButton->getButtonText(), "PLATE");

    // Both PLATEs are listed in ALL, and each names its folder there.
    const auto plates = listedNamed (*editor.header, "PLATE");
    ASSERT_EQ (plates.size(), 2u);
    for (auto* plate : plates)
        EXPECT_TRUE (browser.presetModel->sharesItsName (plate));
    EXPECT_FALSE (browser.presetModel->sharesItsName (listedNamed (*editor.header, "HALL").front()));

    // Saving over it again keeps the user's own preset, unmodified.
    const auto firstText = juce::File (saved->path).loadFileAsString();
    setPlain ("ReverbTime", 4.0f);
    // Confirming overwrite writes the current settings over the user's file: its text changes and
    // modified is cleared.
    browser.confirmed (ConfirmDialog::overwriteMode);
    ASSERT_NE (manager.currentPreset, nullptr);
    EXPECT_EQ (manager.currentPreset->kind, PresetKind::userFile);
    EXPECT_FALSE (manager.modified.load());
    EXPECT_NE (juce::File (manager.currentPreset->path).loadFileAsString(), firstText);
    EXPECT_NEAR (plainValue ("ReverbTime"), 4.0f, 0.01f);
}

TEST_F (EditorOperationsTest, ARefusedNameOrAFailedWriteKeepsTheSaveAsDialogOpenWithTheReason)
{
    ReverbEditor editor (*processor);
    auto& browser = *editor.header->presetBrowser;
    auto& dialog = *browser.saveAsDialog;
    browser.saveAsButton->onClick();
    ASSERT_TRUE (dialog.isVisible());

    // A slash disables SAVE, and the title shows why.
    dialog.nameField->setText ("Test/Slash", false);
    dialog.nameField->onTextChange();
    EXPECT_FALSE (dialog.saveButton->isEnabled());
    EXPECT_EQ (dialog.titleLabel->getText(), "Name cannot contain /");

    // A folder where the file should go: the write fails, nothing is stored, the dialog says why.
    const auto presets = getUserDataFolder ("Presets");
    // A folder named like the preset file makes the write fail.
    presets.getChildFile ("Folder.rbprs").createDirectory();
    dialog.nameField->setText ("Folder", false);
    dialog.nameField->onTextChange();
    EXPECT_TRUE (dialog.saveButton->isEnabled());
    // A valid name puts the default title back.
    EXPECT_EQ (dialog.titleLabel->getText(), "Save preset as...");
    const auto listBefore = editor.header->presets;

    dialog.saveButton->onClick();
    // After the failed write the dialog stays open with the reason as its title, the list is
    // unchanged and the folder is still in place.
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.titleLabel->getText(), "A folder has that name");
    EXPECT_EQ (editor.header->presets, listBefore);
    EXPECT_TRUE (presets.getChildFile ("Folder.rbprs").isDirectory());

    // A name that can be written closes the dialog and lists the new preset.
    dialog.nameField->setText ("Fine", false);
    dialog.nameField->onTextChange();
    dialog.saveButton->onClick();
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_TRUE (listsPreset (*editor.header, "FINE"));
}

TEST_F (EditorOperationsTest, AfterDeletingTheLoadedPresetNothingStoredIsShownAsLoaded)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    const auto file = getUserDataFolder ("Presets").getChildFile ("My Verb.rbprs");
    // A room size to check after the delete, which must leave the settings untouched.
    setPlain ("RoomSize", 33.0f);
    editor.header->savePresetAs ("My Verb", {});
    editor.timerCallback();
    ASSERT_EQ (editor.header->presetNameButton->getButtonText(), "MY VERB");
    ASSERT_TRUE (browser.deleteButton->isEnabled());

    // Confirming delete removes the loaded preset's file.
    browser.confirmed (ConfirmDialog::deleteMode);
    editor.timerCallback();

    EXPECT_FALSE (file.exists());
    EXPECT_EQ (manager.currentPreset, nullptr);
    // The name is still shown, now with the asterisk the header puts on settings that no stored
    // preset holds. No row is selected, and SAVE and DELETE are disabled.
    EXPECT_EQ (editor.header->presetNameButton->getButtonText(), "*MY VERB");
    EXPECT_EQ (browser.presetList->getSelectedRow(), -1);
    EXPECT_FALSE (browser.saveButton->isEnabled());
    EXPECT_FALSE (browser.deleteButton->isEnabled());
    EXPECT_NEAR (plainValue ("RoomSize"), 33.0f, 0.01f);

    // A SAVE that still reaches the header does not write the deleted preset back: it asks for a name.
    browser.confirmed (ConfirmDialog::overwriteMode);
    EXPECT_TRUE (browser.saveAsDialog->isVisible());
    EXPECT_FALSE (file.exists());
    EXPECT_FALSE (listsPreset (*editor.header, "MY VERB"));
}
