/*
 * Drives the preset browser's dialog chains in a real window. Each starts from a preset whose file
 * was deleted or replaced on disk behind the browser, then tries delete, save or save-as,
 * answering by a click, Return or Escape. The helpers build those states through the header.
 * Before each answer they check that the dialog's buttons are showing and that a hit test at their
 * centres reaches them. Every round must end with the dialogs closed and the browser still open,
 * and checks on the preset files show whether a save happened.
 */
#include "EditorWindowFixture.h"

#include "PresetFolders.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

/** Chains in which answering one of the browser's dialogs opens another, answered in the
    window as a user would: by a click at a button's centre, Return or Escape. */
struct EditorDialogChainsTest : public EditorWindowFixture
{
    // These accessors read through the live editor at each call, so they always follow the editor
    // the fixture created.
    PresetBrowser& browser() const { return *editor->header->presetBrowser; }
    ConfirmDialog& confirm() const { return *browser().confirmDialog; }
    SaveAsDialog& saveAs() const { return *browser().saveAsDialog; }

    // Preset files live in the user data's Presets folder with the .rbprs extension, under the
    // name exactly as given.
    juce::File presetFile (const juce::String& name) const { return getUserDataFolder ("Presets").getChildFile (name + ".rbprs"); }

    /** A user preset, current and highlighted, whose file another instance has deleted; the browser open. */
    void makePresetGoneElsewhere (const juce::String& name)
    {
        // Saving makes the preset current and writes it to disk; its file is then deleted behind
        // the editor's back.
        editor->header->savePresetAs (name, {});
        // An ASSERT in this helper returns from the helper only; the calling test's later checks
        // still run.
        ASSERT_TRUE (presetFile (name).deleteFile());
        openBrowser();
        // The delete button still being enabled shows the browser still treats the vanished preset
        // as present.
        ASSERT_TRUE (browser().deleteButton->isEnabled());
    }

    void openBrowser()
    {
        // Clicks only while the browser is hidden, so calling this with the browser already open
        // never presses the name button a second time.
        if (! browser().isVisible())
            click (*editor->header->presetNameButton);
        ASSERT_TRUE (browser().isVisible());
    }

    /** The button is on screen and a press at its centre reaches it, not whatever lies around it. */
    void expectAnswerable (juce::Button& button, const char* what)
    {
        ASSERT_TRUE (button.isShowing()) << what;
        // Hit testing at the centre must find the button itself, meaning no other component covers
        // it.
        EXPECT_EQ (componentAtCentreOf (button), &button) << what << ": " << button.getButtonText();
    }

    enum class Answer
    {
        clickButton,
        returnKey,
        escapeKey
    };

    // Return and Escape go to whatever holds the keys, and the button is used only for a click;
    // callers pass the button each key is expected to act as.
    void answer (Answer how, juce::Button& button)
    {
        if (how == Answer::clickButton)
            click (button);
        else if (how == Answer::returnKey)
            pressReturn();
        else
            pressEscape();
    }
};

TEST_F (EditorDialogChainsTest, DeletingAPresetDeletedElsewhereShowsANoticeInFrontThatEveryAnswerCloses)
{
    // There is one round per answer, each with its own preset name such as "Gone OK", since every
    // round uses up its preset.
    const std::pair<Answer, const char*> answers[] = { { Answer::clickButton, "OK" }, { Answer::returnKey, "Return" }, { Answer::escapeKey, "Escape" } };

    for (const auto& [how, what] : answers)
    {
        makePresetGoneElsewhere (juce::String ("Gone ") + what);

        click (*browser().deleteButton);
        ASSERT_TRUE (confirm().isVisible()) << what;
        expectAnswerable (*confirm().confirmButton, what);
        // Confirming the delete finds the file already gone, and the same dialog comes back as a
        // notice.
        click (*confirm().confirmButton);

        ASSERT_TRUE (confirm().isVisible()) << what;
        ASSERT_EQ (confirm().mode, ConfirmDialog::noticeMode) << what;
        EXPECT_TRUE (confirm().messageLabel->getText().contains ("already deleted elsewhere")) << what;
        expectAnswerable (*confirm().cancelButton, what);

        // All three answers are aimed at the notice's cancel button.
        answer (how, *confirm().cancelButton);
        EXPECT_FALSE (confirm().isVisible()) << what;
        EXPECT_TRUE (browser().isVisible()) << what << ": only the notice closes";
    }
}

TEST_F (EditorDialogChainsTest, SavingAPresetDeletedElsewhereOffersSaveAsInFrontThatEveryAnswerCloses)
{
    const std::pair<Answer, const char*> answers[] = {
        { Answer::clickButton, "CANCEL" }, { Answer::escapeKey, "Escape" }, { Answer::clickButton, "SAVE" }, { Answer::returnKey, "Return" }
    };

    for (const auto& [how, what] : answers)
    {
        const auto name = juce::String ("Gone ") + what;
        makePresetGoneElsewhere (name);

        click (*browser().saveButton);
        ASSERT_TRUE (confirm().isVisible()) << what;
        ASSERT_EQ (confirm().mode, ConfirmDialog::overwriteMode) << what;
        expectAnswerable (*confirm().confirmButton, what);
        // Confirming the overwrite does not write the missing file; it closes the question and
        // opens save-as instead.
        click (*confirm().confirmButton);

        EXPECT_FALSE (confirm().isVisible()) << what;
        ASSERT_TRUE (saveAs().isVisible()) << what;
        EXPECT_EQ (saveAs().titleLabel->getText(), "Deleted elsewhere: save it again?") << what;
        expectAnswerable (*saveAs().saveButton, what);
        expectAnswerable (*saveAs().cancelButton, what);

        // A click on SAVE or a Return saves; the CANCEL click and Escape do not.
        const auto saves = juce::String (what) == "SAVE" || how == Answer::returnKey;
        answer (how, saves ? *saveAs().saveButton : *saveAs().cancelButton);
        EXPECT_FALSE (saveAs().isVisible()) << what;
        EXPECT_TRUE (browser().isVisible()) << what;
        // Saved again under the name the dialog proposes: the file's own spelling.
        EXPECT_EQ (presetFile (name).existsAsFile(), saves) << what;
    }
}

TEST_F (EditorDialogChainsTest, SaveAsOverAStoredPresetAsksInFrontAndEveryAnswerClosesBothDialogs)
{
    const std::pair<Answer, const char*> answers[] = {
        { Answer::clickButton, "CANCEL" }, { Answer::escapeKey, "Escape" }, { Answer::clickButton, "SAVE" }, { Answer::returnKey, "Return" }
    };

    // One stored preset serves every round; its text is reread at the start of each round.
    editor->header->savePresetAs ("Stored", {});
    openBrowser();

    for (const auto& [how, what] : answers)
    {
        const auto stored = presetFile ("Stored").loadFileAsString();
        // The SAVE round sets 21 and the others 33. The Return round comes after SAVE has stored
        // 21, so it saves a value that differs from the file and the change can be seen.
        setPlain ("EffectDryWet", juce::String (what) == "SAVE" ? 21.0f : 33.0f);

        // The dialog proposes the current preset's name: saving asks before replacing it.
        click (*browser().saveAsButton);
        ASSERT_TRUE (saveAs().isVisible()) << what;
        // The proposed name is the stored preset's name in capitals.
        ASSERT_EQ (saveAs().nameField->getText(), "STORED") << what;
        expectAnswerable (*saveAs().saveButton, what);
        click (*saveAs().saveButton);

        EXPECT_FALSE (saveAs().isVisible()) << what;
        ASSERT_TRUE (confirm().isVisible()) << what;
        ASSERT_EQ (confirm().mode, ConfirmDialog::overwriteMode) << what;
        expectAnswerable (*confirm().confirmButton, what);
        expectAnswerable (*confirm().cancelButton, what);

        const auto saves = juce::String (what) == "SAVE" || how == Answer::returnKey;
        answer (how, saves ? *confirm().confirmButton : *confirm().cancelButton);
        EXPECT_FALSE (confirm().isVisible()) << what;
        EXPECT_FALSE (saveAs().isVisible()) << what;
        EXPECT_TRUE (browser().isVisible()) << what;
        // The file's text changes exactly when the round saves.
        EXPECT_EQ (presetFile ("Stored").loadFileAsString() != stored, saves) << what;
    }
}

TEST_F (EditorDialogChainsTest, ASaveAsThatFailsAfterTheOverwriteQuestionShowsTheReasonInFront)
{
    // A folder took the stored preset's place: replacing it is asked about, then fails
    // (and the preset, its file gone, leaves the lists: each round has a preset of its own).
    for (const auto how : { Answer::clickButton, Answer::escapeKey })
    {
        // Names come from the enum's values: "Blocked 0" for the click round and "Blocked 2" for
        // the Escape round.
        const auto name = "Blocked " + juce::String ((int) how);
        editor->header->savePresetAs (name, {});
        ASSERT_TRUE (presetFile (name).deleteFile());
        // A directory now occupies the preset's path, so writing the file there fails after the
        // overwrite question.
        ASSERT_TRUE (presetFile (name).createDirectory());
        openBrowser();

        click (*browser().saveAsButton);
        ASSERT_EQ (saveAs().nameField->getText(), name.toUpperCase());
        click (*saveAs().saveButton);
        ASSERT_TRUE (confirm().isVisible());
        expectAnswerable (*confirm().confirmButton, "overwrite");
        click (*confirm().confirmButton);

        EXPECT_FALSE (confirm().isVisible());
        ASSERT_TRUE (saveAs().isVisible()) << "the reason, with the name to change";
        // The title no longer reads the plain prompt, since save-as now shows the failure.
        EXPECT_NE (saveAs().titleLabel->getText(), "Save preset as...");
        expectAnswerable (*saveAs().cancelButton, "after the failure");

        answer (how, *saveAs().cancelButton);
        EXPECT_FALSE (saveAs().isVisible());
        EXPECT_TRUE (browser().isVisible());
        // Cancelling leaves the directory in place.
        EXPECT_TRUE (presetFile (name).isDirectory());
    }
}

TEST_F (EditorDialogChainsTest, ANoticeOpenedByAPressOnARowHasTheKeysAndEscapeClosesItAlone)
{
    editor->header->savePresetAs ("Unreadable", {});
    // Saved second, so the current preset is not the one made unreadable.
    editor->header->savePresetAs ("Current", {});
    // Text that is not a preset replaces the saved file.
    ASSERT_TRUE (presetFile ("Unreadable").replaceWithText ("not a preset"));
    openBrowser();

    const auto row = browser().presetModel->indexOf (findPreset ("UNREADABLE"));
    ASSERT_GE (row, 0);
    // A list box only has components for rows on screen, so the row is scrolled into view before
    // its component is requested.
    browser().presetList->scrollToEnsureRowIsOnscreen (row);
    auto* rowComponent = browser().presetList->getComponentForRowNumber (row);
    ASSERT_NE (rowComponent, nullptr);

    // The row is selected as the press goes down, and the notice opens within that press.
    click (*rowComponent);
    ASSERT_TRUE (confirm().isVisible());
    ASSERT_EQ (confirm().mode, ConfirmDialog::noticeMode);
    // The notice holds the keyboard focus, which is why the Escape below reaches it.
    EXPECT_EQ (focusInEditor(), &confirm());

    pressEscape();
    EXPECT_FALSE (confirm().isVisible());
    EXPECT_TRUE (browser().isVisible()) << "only the notice closes";
}
