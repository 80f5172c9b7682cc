/*
 * Checks ConfirmDialog and SaveAsDialog: the mode switch on the confirm dialog, and how
 * confirming, cancelling and the return key reach a delegate and hide a dialog. It also covers
 * which names the save-as dialog refuses and why, how a failed save is reported back, and the
 * layout of both dialogs over a 692 × 298 area. The fixture sizes each dialog to that area and
 * makes it visible first, so tests can check that an action hides it. RecordingDialogDelegate
 * keeps each confirmed mode and saved name in call order, and the categories of the last save.
 */
#include "BrowserTestSupport.h"
#include "browser/ConfirmDialog.h"
#include "browser/SaveAsDialog.h"

namespace
{
// Implements both delegate interfaces, so one object can be handed to both dialogs.
struct RecordingDialogDelegate : public ConfirmDialogDelegate,
                                 public SaveAsDialogDelegate
{
    void confirmed (int mode) override { modes.push_back (mode); }
    void saveAs (juce::String name, std::vector<juce::String> categories) override
    {
        names.push_back (name);
        // Only the latest save's categories are kept, whereas names build up.
        savedCategories = std::move (categories);
    }

    std::vector<int> modes;
    std::vector<juce::String> names;
    std::vector<juce::String> savedCategories;
};

/** Both dialogs over a 692 × 298 browser area. */
class DialogsTest : public EditorTest
{
protected:
    DialogsTest()
    {
        // Both dialogs get the same bounds because each lays out its panel relative to the whole
        // area.
        for (auto* dialog : { static_cast<juce::Component*> (&confirm), static_cast<juce::Component*> (&saveAs) })
        {
            dialog->setBounds (0, 0, 692, 298);
            dialog->setVisible (true);
        }
    }

    RecordingDialogDelegate delegate;
    ConfirmDialog confirm { &delegate };
    SaveAsDialog saveAs { &delegate };
};
} // namespace

TEST_F (DialogsTest, TheModeSetsTheQuestionAndTheConfirmButton)
{
    confirm.setMode (ConfirmDialog::overwriteMode);
    EXPECT_EQ (confirm.confirmButton->getButtonText(), "SAVE");
    EXPECT_EQ (confirm.confirmButton->findColour (juce::TextButton::textColourOnId), juce::Colour (0xff00b8f8));
    EXPECT_EQ (confirm.messageLabel->getText(), "Are your sure you want to overwrite this preset?");

    confirm.setMode (ConfirmDialog::deleteMode);
    EXPECT_EQ (confirm.confirmButton->getButtonText(), "DELETE");
    EXPECT_EQ (confirm.confirmButton->findColour (juce::TextButton::textColourOnId), juce::Colour (0xffff6759));
    EXPECT_EQ (confirm.messageLabel->getText(), "Are you sure you want to delete this preset?");
}

TEST_F (DialogsTest, ConfirmingReportsTheModeAndHidesCancellingOnlyHides)
{
    confirm.setMode (ConfirmDialog::overwriteMode);
    confirm.cancelButton->triggerClick();
    pumpMessages();
    // Cancelling hides the dialog without telling the delegate.
    EXPECT_FALSE (confirm.isVisible());
    EXPECT_TRUE (delegate.modes.empty());

    confirm.setVisible (true);
    confirm.confirmButton->triggerClick();
    pumpMessages();
    EXPECT_FALSE (confirm.isVisible());
    EXPECT_EQ (delegate.modes, (std::vector<int> { ConfirmDialog::overwriteMode }));
}

TEST_F (DialogsTest, WithoutADelegateTheDialogsStayOpen)
{
    // With a null delegate a confirm or a save has nowhere to go, and the dialogs are expected to
    // stay visible rather than close.
    ConfirmDialog lonelyConfirm (nullptr);
    SaveAsDialog lonelySaveAs (nullptr);
    lonelyConfirm.setVisible (true);
    lonelySaveAs.setVisible (true);
    lonelySaveAs.nameField->setText ("ROOM", true);

    lonelyConfirm.confirmButton->triggerClick();
    lonelySaveAs.saveButton->triggerClick();
    pumpMessages();

    EXPECT_TRUE (lonelyConfirm.isVisible());
    EXPECT_TRUE (lonelySaveAs.isVisible());
}

TEST_F (DialogsTest, SaveIsEnabledExactlyWhileTheNameIsNotEmpty)
{
    // The name starts empty, so save starts disabled.
    EXPECT_FALSE (saveAs.saveButton->isEnabled());
    saveAs.nameField->insertTextAtCaret ("R");
    pumpMessages(); // text changes are reported asynchronously
    EXPECT_TRUE (saveAs.saveButton->isEnabled());
    saveAs.nameField->setText ("", true);
    pumpMessages();
    EXPECT_FALSE (saveAs.saveButton->isEnabled());

    // The return key does nothing for an empty name.
    saveAs.nameField->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages();
    EXPECT_TRUE (delegate.names.empty());
    EXPECT_TRUE (saveAs.isVisible());
}

TEST_F (DialogsTest, TheNameReachesTheDelegateAsTypedWithTheSelectedCategories)
{
    saveAs.categoriesSelector->setCategories ({ "ambient", "drums" });
    // The name is passed on untrimmed, with its leading spaces.
    saveAs.categoriesSelector->setSelectedCategories ({ "drums" });
    saveAs.nameField->setText ("  My Room", true);

    saveAs.nameField->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages();

    EXPECT_EQ (delegate.names, (std::vector<juce::String> { "  My Room" }));
    EXPECT_EQ (delegate.savedCategories, (std::vector<juce::String> { "drums" }));
    EXPECT_FALSE (saveAs.isVisible());
}

TEST_F (DialogsTest, ConfirmLayoutInTheBrowserArea)
{
    // The panel is centred and sized from the area: x 0.3 × 692 = 207.6, y 0.4 × 298 = 119.2,
    // width 0.4 × 692 = 276.8, height 0.2 × 298 = 59.6.
    EXPECT_NEAR (confirm.panel.getX(), 207.6f, 1e-3f);
    EXPECT_NEAR (confirm.panel.getY(), 119.2f, 1e-3f);
    EXPECT_NEAR (confirm.panel.getWidth(), 276.8f, 1e-3f);
    EXPECT_NEAR (confirm.panel.getHeight(), 59.6f, 1e-3f);
    EXPECT_EQ (confirm.messageLabel->getBounds(), juce::Rectangle<int> (207, 119, 276, 28));
    // The two buttons share the panel width with a 4 pixel gap: 136 + 4 + 136 = 276.
    EXPECT_EQ (confirm.confirmButton->getBounds(), juce::Rectangle<int> (207, 151, 136, 26));
    EXPECT_EQ (confirm.cancelButton->getBounds(), juce::Rectangle<int> (347, 151, 136, 26));
}

TEST_F (DialogsTest, SaveAsLayoutInTheBrowserArea)
{
    // The save-as panel has y 0.3 × 298 = 89.4 and height 0.4 × 298 = 119.2; its width of 346 is
    // half of 692, starting at 173.
    EXPECT_NEAR (saveAs.panel.getY(), 89.4f, 1e-3f);
    EXPECT_NEAR (saveAs.panel.getHeight(), 119.2f, 1e-3f);
    EXPECT_EQ (saveAs.titleLabel->getBounds(), juce::Rectangle<int> (173, 90, 346, 26));
    EXPECT_EQ (saveAs.nameField->getBounds(), juce::Rectangle<int> (173, 120, 346, 26));
    EXPECT_EQ (saveAs.categoriesSelector->getBounds(), juce::Rectangle<int> (173, 153, 346, 20));
    EXPECT_EQ (saveAs.saveButton->getBounds(), juce::Rectangle<int> (173, 180, 171, 26));
    EXPECT_EQ (saveAs.cancelButton->getBounds(), juce::Rectangle<int> (347, 180, 171, 26));
    // The name field's font height 22.35 is 0.075 × 298.
    EXPECT_NEAR (saveAs.nameField->getFont().getHeight(), 22.35f, 1e-3f);
}

TEST_F (DialogsTest, TheDialogDimsTheBrowserAndHighlightsAGrownPanel)
{
    confirm.setBounds (0, 0, 692, 298);
    const auto image = render (confirm);
    EXPECT_TRUE (nearColour (image.getPixelAt (20, 20), juce::Colour (0x801d1d1d)));
    // The panel grown by 10 %: x from 207.6 − 27.68 = 179.9, y from 119.2 − 5.96 = 113.2.
    EXPECT_EQ (image.getPixelAt (190, 117), juce::Colour (0xff003d52));
    // Pixel (175, 116) lies left of the grown panel's edge at 179.9, so it still shows the dimmed
    // backdrop.
    EXPECT_TRUE (nearColour (image.getPixelAt (175, 116), juce::Colour (0x801d1d1d)));
}

TEST_F (DialogsTest, ARefusedNameDisablesSaveAndTheTitleSaysWhyUntilItIsFixed)
{
    EXPECT_EQ (saveAs.titleLabel->getText(), "Save preset as...");

    // Each refused name is paired with the title expected for it: a slash, a trailing dot or
    // space, or a reserved Windows device name.
    const std::pair<const char*, const char*> refused[] = {
        { "Test/Slash", "Name cannot contain /" },
        { "  Spaced  ", "Name cannot end in a dot or space" },
        { "Ends.", "Name cannot end in a dot or space" },
        { "COM0", "Name is reserved by Windows" },
        { "clock$", "Name is reserved by Windows" },
    };

    for (const auto& [name, reason] : refused)
    {
        // Setting the text without notification and then calling onTextChange directly runs the
        // name check synchronously, so no message pumping is needed.
        saveAs.nameField->setText (name, false);
        saveAs.nameField->onTextChange();
        EXPECT_FALSE (saveAs.saveButton->isEnabled()) << name;
        EXPECT_EQ (saveAs.titleLabel->getText(), reason) << name;

        // The return key on a refused name must neither save nor close the dialog.
        saveAs.nameField->onReturnKey();
        EXPECT_TRUE (delegate.names.empty()) << name;
        EXPECT_TRUE (saveAs.isVisible()) << name;
    }

    // With the slash replaced by a space the name is accepted and the title returns to its normal
    // text.
    saveAs.nameField->setText ("Test Slash", false);
    saveAs.nameField->onTextChange();
    EXPECT_TRUE (saveAs.saveButton->isEnabled());
    EXPECT_EQ (saveAs.titleLabel->getText(), "Save preset as...");
}

TEST_F (DialogsTest, ASaveThatFailsKeepsTheDialogOpenWithTheReason)
{
    struct FailingDelegate : public SaveAsDialogDelegate
    {
        // The failure is reported from inside the save call, so the dialog must not hide after
        // making that call, or the reason would not be seen.
        void saveAs (juce::String, std::vector<juce::String>) override { dialog->showFailure ("Not enough disk space"); }
        SaveAsDialog* dialog = nullptr;
    } failing;

    SaveAsDialog dialog (&failing);
    failing.dialog = &dialog;
    dialog.setBounds (0, 0, 692, 298);
    dialog.setVisible (true);
    dialog.nameField->setText ("My Room", false);
    dialog.nameField->onTextChange();

    // Calling onClick directly runs the save synchronously.
    dialog.saveButton->onClick();
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.titleLabel->getText(), "Not enough disk space");
    EXPECT_EQ (dialog.nameField->getText(), "My Room");

    // Editing the name brings the title back; a hidden dialog shown by a failure shows its reason.
    dialog.nameField->setText ("My Room 2", false);
    dialog.nameField->onTextChange();
    EXPECT_EQ (dialog.titleLabel->getText(), "Save preset as...");
    dialog.setVisible (false);
    // showFailure makes a hidden dialog visible again as well as setting the title.
    dialog.showFailure ("Cannot write to the presets folder");
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.titleLabel->getText(), "Cannot write to the presets folder");
}
