#include "EditorTestFixture.h"

#include "PresetFolders.h"
#include "ReverbEditor.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

/** Presets other than the current one: deleted here, or gone because another instance deleted them. */
struct EditorOtherPresetsTest : public EditorFixture
{
    juce::String shownName (ReverbEditor& editor)
    {
        editor.timerCallback();
        return editor.header->presetNameButton->getButtonText();
    }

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
    const auto values = hostValues();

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
    EXPECT_EQ (findPreset ("OTHER"), nullptr);
    EXPECT_TRUE (browser.isVisible());
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.mode, ConfirmDialog::noticeMode);
    EXPECT_TRUE (notice.messageLabel->getText().contains ("deleted elsewhere"));
    EXPECT_EQ (shownName (editor), "LOADED");
    notice.cancelButton->onClick();
    EXPECT_FALSE (notice.isVisible());

    // Deleting the current preset whose file went: said, and its settings stay, marked modified.
    presetFile ("Loaded.rbprs").deleteFile();
    browser.confirmed (ConfirmDialog::deleteMode);
    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.mode, ConfirmDialog::noticeMode);
    EXPECT_EQ (findPreset ("LOADED"), nullptr);
    EXPECT_EQ (manager.currentPreset, nullptr);
    EXPECT_EQ (shownName (editor), "*LOADED");
    EXPECT_FALSE (browser.deleteButton->isEnabled());

    // SAVE afterwards does not quietly write it back.
    browser.confirmed (ConfirmDialog::overwriteMode);
    EXPECT_FALSE (presetFile ("Loaded.rbprs").exists());
}

TEST_F (EditorOtherPresetsTest, SavingOverACurrentPresetDeletedElsewhereAsksBeforeWritingItAgain)
{
    ReverbEditor editor (*processor);
    auto& browser = *editor.header->presetBrowser;
    editor.header->savePresetAs ("Loaded", {});
    presetFile ("Loaded.rbprs").deleteFile();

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
    EXPECT_FALSE (presetFile ("LOADED.rbprs").exists());
    EXPECT_EQ (shownName (editor), "LOADED");
}
