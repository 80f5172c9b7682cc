/*
 * Covers presets other than the loaded one, and presets whose files changed behind the editor's
 * back: deleted here, deleted by another instance, damaged, or not presets at all. Each case acts
 * through the header or the browser. It then reads the shown name through the timer, the manager's
 * current and selected presets, the browser's selected row and notice dialog, and the host's
 * parameter values. In the cases shown, a file that is missing or unreadable leaves the settings
 * in use unchanged. SAVE then asks for a name or writes the current preset rather than that file.
 */
#include "EditorTestFixture.h"

#include "PresetFolders.h"
#include "ReverbEditor.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

#include <cstring>

/** Presets other than the current one: deleted here, or gone because another instance deleted them. */
struct EditorOtherPresetsTest : public EditorFixture
{
    // The header updates its name button on the timer, so the timer runs before the text is read.
    juce::String shownName (ReverbEditor& editor)
    {
        editor.timerCallback();
        return editor.header->presetNameButton->getButtonText();
    }

    // Where a user preset with this file name is stored.
    juce::File presetFile (const juce::String& fileName) const { return getUserDataFolder ("Presets").getChildFile (fileName); }
};

TEST_F (EditorOtherPresetsTest, DeletingAPresetThatIsNotCurrentLeavesTheCurrentOneLoaded)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    editor.header->savePresetAs ("Alpha", {});
    editor.header->savePresetAs ("Beta", {});
    editor.header->presetSelected (findPreset ("ALPHA"));
    ASSERT_EQ (shownName (editor), "ALPHA");
    // The host parameter values before the delete, to show that it leaves them alone.
    const auto values = hostValues();

    // BETA is not current, so deleting it removes only its file and its list entry.
    editor.deletePreset (findPreset ("BETA"));

    EXPECT_FALSE (presetFile ("Beta.rbprs").exists());
    EXPECT_EQ (findPreset ("BETA"), nullptr);
    ASSERT_NE (manager.currentPreset, nullptr);
    EXPECT_EQ (manager.currentPreset, findPreset ("ALPHA"));
    EXPECT_EQ (manager.selectedPreset, manager.currentPreset);
    EXPECT_FALSE (manager.modified.load());
    EXPECT_EQ (shownName (editor), "ALPHA");
    EXPECT_EQ (browser.presetList->getSelectedRow(), browser.presetModel->indexOf (manager.currentPreset));
    EXPECT_TRUE (browser.deleteButton->isEnabled());
    EXPECT_EQ (hostValues(), values);
}

TEST_F (EditorOtherPresetsTest, APresetDeletedElsewhereIsReportedAndTheListsRefreshedOnLoadDeleteAndSave)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    auto& notice = *browser.confirmDialog;
    editor.header->savePresetAs ("Other", {});
    editor.header->savePresetAs ("Loaded", {});
    ASSERT_EQ (shownName (editor), "LOADED");

    // Another instance deletes both files; this one still lists them.
    presetFile ("Other.rbprs").deleteFile();
    ASSERT_NE (findPreset ("OTHER"), nullptr);

    // Loading it: nothing loads, the list drops it, the browser says so.
    editor.header->presetSelected (findPreset ("OTHER"));
    // The stale entry is dropped from the list once the load finds no file.
    EXPECT_EQ (findPreset ("OTHER"), nullptr);
    EXPECT_TRUE (browser.isVisible());
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.mode, ConfirmDialog::noticeMode);
    EXPECT_TRUE (notice.messageLabel->getText().contains ("deleted elsewhere"));
    // The preset loaded before stays loaded, and its name stays unmarked.
    EXPECT_EQ (shownName (editor), "LOADED");
    notice.cancelButton->onClick();
    EXPECT_FALSE (notice.isVisible());

    // Deleting the current preset whose file went: said, and its settings stay, marked modified.
    presetFile ("Loaded.rbprs").deleteFile();
    // Confirming delete on a preset whose file is gone still drops it and reports this. The
    // settings stay, so the name shows as modified.
    browser.confirmed (ConfirmDialog::deleteMode);
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.mode, ConfirmDialog::noticeMode);
    EXPECT_EQ (findPreset ("LOADED"), nullptr);
    EXPECT_EQ (manager.currentPreset, nullptr);
    EXPECT_EQ (shownName (editor), "*LOADED");
    EXPECT_FALSE (browser.deleteButton->isEnabled());

    // SAVE afterwards does not quietly write it back.
    browser.confirmed (ConfirmDialog::overwriteMode);
    // SAVE writes no file back.
    EXPECT_FALSE (presetFile ("Loaded.rbprs").exists());
}

TEST_F (EditorOtherPresetsTest, SavingOverACurrentPresetDeletedElsewhereAsksBeforeWritingItAgain)
{
    ReverbEditor editor (*processor);
    auto& browser = *editor.header->presetBrowser;
    editor.header->savePresetAs ("Loaded", {});
    presetFile ("Loaded.rbprs").deleteFile();

    // With the current preset's file gone, SAVE opens Save As instead of writing.
    browser.confirmed (ConfirmDialog::overwriteMode);
    EXPECT_FALSE (presetFile ("Loaded.rbprs").exists());
    EXPECT_EQ (findPreset ("LOADED"), nullptr);
    ASSERT_TRUE (browser.saveAsDialog->isVisible());
    EXPECT_EQ (browser.saveAsDialog->nameField->getText(), "Loaded"); // its file's spelling, not the list's
    EXPECT_TRUE (browser.saveAsDialog->titleLabel->getText().contains ("Deleted elsewhere"));
    EXPECT_EQ (shownName (editor), "*LOADED");

    // The user's own choice writes it again, in the file it had.
    browser.saveAsDialog->saveButton->onClick();
    EXPECT_TRUE (presetFile ("Loaded.rbprs").existsAsFile());
    // The new file takes the old spelling, not the upper-case name from the list.
    EXPECT_FALSE (presetFile ("LOADED.rbprs").exists());
    EXPECT_EQ (shownName (editor), "LOADED");
}

TEST_F (EditorOtherPresetsTest, APresetThatCannotBeReadChangesNothingSaysWhyAndSaveLeavesItsFileAlone)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    editor.header->savePresetAs ("Mine", {});
    // An edit after saving, so the shown name is marked modified.
    setPlain ("EffectDryWet", 31.0f);
    ASSERT_EQ (shownName (editor), "*MINE");

    const auto broken = presetFile ("Broken.rbprs");
    // A property list cut off in the middle of a value.
    ASSERT_TRUE (broken.replaceWithText ("<plist><dict><key>EffectDryWet</key><real>9"));
    // Rescanning and refreshing make the broken file appear in the list.
    manager.rescanUserPresets();
    editor.refreshPresetList();
    ASSERT_NE (findPreset ("BROKEN"), nullptr);
    const auto values = hostValues();

    // Picked in the list: the row goes back to the preset the settings came from.
    browser.presetList->selectRow (browser.presetModel->indexOf (findPreset ("BROKEN")));

    // Nothing changes: the values, the current and selected presets, the modified mark and the row
    // all stay put, while the browser stays open and shows a notice.
    EXPECT_EQ (hostValues(), values);
    EXPECT_EQ (manager.currentPreset, findPreset ("MINE"));
    EXPECT_EQ (manager.selectedPreset, findPreset ("MINE"));
    EXPECT_EQ (shownName (editor), "*MINE");
    EXPECT_EQ (browser.presetList->getSelectedRow(), browser.presetModel->indexOf (findPreset ("MINE")));
    EXPECT_TRUE (browser.isVisible());
    ASSERT_TRUE (browser.confirmDialog->isVisible());
    EXPECT_EQ (browser.confirmDialog->mode, ConfirmDialog::noticeMode);
    const auto notice = browser.confirmDialog->messageLabel->getText();
    EXPECT_TRUE (notice.contains ("could not be read")) << notice;
    EXPECT_TRUE (notice.contains ("damaged or cut short")) << notice;

    // SAVE writes the current preset, never the file that could not be read.
    browser.confirmed (ConfirmDialog::overwriteMode);
    EXPECT_EQ (broken.loadFileAsString(), "<plist><dict><key>EffectDryWet</key><real>9");
    // The modified mark is cleared, so the save went to MINE.
    EXPECT_EQ (shownName (editor), "MINE");
}

TEST_F (EditorOtherPresetsTest, AFileThatIsNotAPresetIsRefusedLikeADamagedOneAndChangesNothing)
{
    // Each case gives a file name, its bytes and a phrase that the notice must contain.
    const struct
    {
        const char* name;
        const char* bytes;
        const char* reason;
    } cases[] = {
        { "Web page", "<html><body>x</body></html>", "not a preset" },
        // Would set a value if its dictionary were read: only the root tells it apart.
        { "Other root", "<preset><dict><key>EffectDryWet</key><real>9</real></dict></preset>", "not a preset" },
        { "Random bytes", "\xc3\x28\xff\xfe\x80\x01 bytes", "damaged or cut short" },
    };

    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    auto& undo = processor->undoManager;
    editor.header->savePresetAs ("Mine", {});
    // The edit below gets its own undo step, so the test can show that a refused load adds none.
    undo.beginNewTransaction();
    setPlain ("EffectDryWet", 31.0f);
    processor->parameters.copyState(); // the tree takes the edit in, as an undo step
    ASSERT_EQ (shownName (editor), "*MINE");
    ASSERT_TRUE (undo.canUndo());

    for (const auto& c : cases)
        ASSERT_TRUE (presetFile (juce::String (c.name) + ".rbprs").replaceWithData (c.bytes, std::strlen (c.bytes)));

    manager.rescanUserPresets();
    editor.refreshPresetList();
    const auto values = hostValues();
    const auto undoDescription = undo.getUndoDescription();
    // The undo description and size, to show that a refused load records nothing.
    const auto undoSize = undo.getNumberOfUnitsTakenUpByStoredCommands();

    for (const auto& c : cases)
    {
        // Listed names are the file names in upper case.
        auto* refused = findPreset (juce::String (c.name).toUpperCase());
        ASSERT_NE (refused, nullptr) << c.name;

        browser.presetList->selectRow (browser.presetModel->indexOf (refused));

        EXPECT_EQ (hostValues(), values) << c.name;
        EXPECT_EQ (shownName (editor), "*MINE") << c.name;
        EXPECT_EQ (manager.currentPreset, findPreset ("MINE")) << c.name;
        EXPECT_EQ (browser.presetList->getSelectedRow(), browser.presetModel->indexOf (findPreset ("MINE"))) << c.name;
        EXPECT_TRUE (undo.canUndo()) << c.name;
        EXPECT_FALSE (undo.canRedo()) << c.name;
        EXPECT_EQ (undo.getUndoDescription(), undoDescription) << c.name;
        EXPECT_EQ (undo.getNumberOfUnitsTakenUpByStoredCommands(), undoSize) << c.name;

        ASSERT_TRUE (browser.confirmDialog->isVisible()) << c.name;
        EXPECT_EQ (browser.confirmDialog->mode, ConfirmDialog::noticeMode) << c.name;
        const auto notice = browser.confirmDialog->messageLabel->getText();
        EXPECT_TRUE (notice.contains ("could not be read") && notice.contains (c.reason)) << c.name << ": " << notice;
        // Dismiss the notice before the next case.
        browser.confirmDialog->cancelButton->onClick();
    }

    // A property list that sets nothing is still a preset: it loads as the defaults.
    ASSERT_TRUE (presetFile ("Empty list.rbprs").replaceWithText ("<plist/>"));
    manager.rescanUserPresets();
    editor.refreshPresetList();
    browser.presetList->selectRow (browser.presetModel->indexOf (findPreset ("EMPTY LIST")));
    // The empty list loads and becomes current, with no notice and no modified mark.
    EXPECT_EQ (manager.currentPreset, findPreset ("EMPTY LIST"));
    EXPECT_EQ (shownName (editor), "EMPTY LIST");
    EXPECT_FALSE (browser.confirmDialog->isVisible());
}
