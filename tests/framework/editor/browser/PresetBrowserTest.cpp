/*
 * Checks PresetBrowser against the preset lists of PresetModelFixture. It covers which buttons a
 * selected preset enables, what each user action forwards to the delegate, how the save-as and
 * confirm dialogs are opened and fed, and the layout with and without a category filter. The
 * fixture sizes the browser to 692 × 298 and sets directories before presets. The expected
 * requests read as text such as "preset:MY ROOM" or "directory:USER", so tests compare the whole
 * sequence of requests.
 */
#include "browser/PresetBrowser.h"
#include "BrowserTestSupport.h"

namespace
{
/** A browser of 692 × 298 (the overlay area of a reference-size editor) over the fixture's lists. */
class PresetBrowserTest : public EditorTest
{
protected:
    // The category list passed here decides whether the browser shows a category selector; an
    // empty list means none.
    explicit PresetBrowserTest (std::vector<juce::String> categories = {})
        : browser (std::move (categories), false)
    {
        browser.delegate = &delegate;
        browser.setBounds (0, 0, 692, 298);
        browser.setDirectories (presets.directoryItems());
        browser.setPresets (presets.presetItems());
    }

    PresetModelFixture presets;
    RecordingBrowserDelegate delegate;
    PresetBrowser browser;
};

class PresetBrowserWithCategoriesTest : public PresetBrowserTest
{
protected:
    // Two short names, which fit on one selector row.
    PresetBrowserWithCategoriesTest() : PresetBrowserTest ({ "ambient", "drums" }) {}
};
} // namespace

TEST_F (PresetBrowserTest, OnlyUserPresetsCanBeSavedOverOrDeleted)
{
    // Nothing is selected at first, so neither saving over nor deleting is offered.
    EXPECT_FALSE (browser.saveButton->isEnabled());
    EXPECT_FALSE (browser.deleteButton->isEnabled());

    browser.selectPreset (presets.userPreset.get());
    EXPECT_TRUE (browser.saveButton->isEnabled());
    EXPECT_TRUE (browser.deleteButton->isEnabled());

    browser.selectPreset (presets.factoryPreset.get());
    EXPECT_FALSE (browser.saveButton->isEnabled());
    EXPECT_FALSE (browser.deleteButton->isEnabled());
}

TEST_F (PresetBrowserTest, SelectingAPresetSelectsItsRowWhichAsksToLoadIt)
{
    browser.selectPreset (presets.userPreset.get());
    // The user preset sits at row 2 of the fixture's list, and selecting that row reports the
    // preset to the delegate.
    EXPECT_EQ (browser.presetList->getSelectedRow(), 2);
    EXPECT_EQ (delegate.calls, (std::vector<juce::String> { "preset:MY ROOM" }));

    // The same preset again changes no row and asks nothing.
    browser.selectPreset (presets.userPreset.get());
    EXPECT_EQ (delegate.calls.size(), 1u);
}

TEST_F (PresetBrowserTest, APresetFilteredOutOfTheListDeselectsTheListAndOffersNothingToSaveOverOrDelete)
{
    browser.selectPreset (presets.userPreset.get());
    ASSERT_TRUE (browser.deleteButton->isEnabled());
    // The list now holds only the default preset, so the user preset has no row to select.
    browser.setPresets ({ presets.defaultPreset.get() });

    browser.selectPreset (presets.userPreset.get());

    EXPECT_EQ (browser.presetList->getNumSelectedRows(), 0);
    EXPECT_FALSE (browser.saveButton->isEnabled());
    EXPECT_FALSE (browser.deleteButton->isEnabled());
}

TEST_F (PresetBrowserTest, SaveAsProposesTheSelectedPresetsName)
{
    browser.selectPreset (presets.userPreset.get());
    // Messages are pumped so the proposed name reaches the save-as field.
    pumpMessages();
    EXPECT_EQ (browser.saveAsDialog->nameField->getText(), "MY ROOM");
    EXPECT_TRUE (browser.saveAsDialog->saveButton->isEnabled());

    // The default state proposes nothing new.
    browser.selectPreset (presets.defaultPreset.get());
    EXPECT_EQ (browser.saveAsDialog->nameField->getText(), "MY ROOM");

    // While the dialog is open, a refresh of the lists leaves what the user typed.
    browser.saveAsButton->triggerClick();
    pumpMessages();
    browser.saveAsDialog->nameField->setText ("HALF TYPED", juce::sendNotification);
    browser.selectPreset (presets.factoryPreset.get());
    // While the dialog is open, the typed text is kept even though a different preset is now
    // selected.
    EXPECT_EQ (browser.saveAsDialog->nameField->getText(), "HALF TYPED");
}

TEST_F (PresetBrowserTest, ButtonsOpenTheirDialogsAndDoneHides)
{
    browser.setVisible (true);
    browser.selectPreset (presets.userPreset.get());

    browser.saveButton->triggerClick();
    pumpMessages();
    EXPECT_TRUE (browser.confirmDialog->isVisible());
    EXPECT_EQ (browser.confirmDialog->mode, ConfirmDialog::overwriteMode);
    browser.confirmDialog->setVisible (false);

    browser.deleteButton->triggerClick();
    pumpMessages();
    EXPECT_EQ (browser.confirmDialog->mode, ConfirmDialog::deleteMode);
    browser.confirmDialog->setVisible (false);

    browser.saveAsButton->triggerClick();
    pumpMessages();
    EXPECT_TRUE (browser.saveAsDialog->isVisible());
    browser.saveAsDialog->setVisible (false);

    browser.doneButton->triggerClick();
    pumpMessages();
    EXPECT_FALSE (browser.isVisible());
}

TEST_F (PresetBrowserTest, ConfirmingADeleteDeselectsThePresetListBeforeTheRequest)
{
    struct DeleteWatcher : public RecordingBrowserDelegate
    {
        // Reads the preset list's selection at the moment of the delete request, so the test can
        // show that the deselection came first.
        void deleteCurrentPreset() override { selectedRowsAtDelete = list->getNumSelectedRows(); }
        juce::ListBox* list = nullptr;
        int selectedRowsAtDelete = -1;
    } watcher;
    watcher.list = browser.presetList.get();
    browser.selectPreset (presets.userPreset.get());
    browser.delegate = &watcher;

    // Confirming in deleteMode clears the list selection and only then asks the delegate to
    // delete, so the count seen there is 0.
    browser.confirmed (ConfirmDialog::deleteMode);
    EXPECT_EQ (watcher.selectedRowsAtDelete, 0);

    // Confirming in overwriteMode asks the delegate to save, recorded as "save".
    browser.confirmed (ConfirmDialog::overwriteMode);
    browser.delegate = &delegate;
    EXPECT_EQ (watcher.calls, (std::vector<juce::String> { "save" }));
}

TEST_F (PresetBrowserTest, RequestsAreForwardedAndDroppedWithoutADelegate)
{
    // Row 3 of the folder list is the factory folder. Each call below maps to one recorded
    // request, in order, and a preset's item button click is recorded as "favourites".
    browser.directoryList->selectRow (3);
    browser.saveAs (" Room", { "drums" });
    browser.selectionChanged ({ "ambient" });
    browser.itemButtonClicked (presets.userPreset.get());
    EXPECT_EQ (delegate.calls,
               (std::vector<juce::String> { "directory:FACTORY", "saveAs:[ Room]drums", "categories:ambient", "favourites" }));

    // With no delegate, every one of these actions must be dropped without effect, leaving the
    // four earlier requests as the only ones.
    browser.delegate = nullptr;
    browser.selectPreset (presets.userPreset.get());
    browser.directoryList->selectRow (1);
    browser.searchField->setText ("x", true);
    pumpMessages();
    browser.confirmed (ConfirmDialog::deleteMode);
    EXPECT_EQ (delegate.calls.size(), 4u);
}

TEST_F (PresetBrowserTest, PickingAFolderDeselectsThePresetList)
{
    browser.selectPreset (presets.userPreset.get());
    // Choosing folder row 1 also clears the preset selection.
    browser.directoryList->selectRow (1);
    EXPECT_EQ (browser.presetList->getNumSelectedRows(), 0);
    EXPECT_EQ (delegate.calls.back(), "directory:USER");
}

TEST_F (PresetBrowserTest, EverySearchEditSendsTheWholeTextIncludingTheEmptyOne)
{
    // Text changes are reported asynchronously, one message per change.
    browser.searchField->insertTextAtCaret ("ha");
    pumpMessages();
    browser.searchField->setText ("", true);
    pumpMessages();
    ASSERT_GE (delegate.calls.size(), 2u);
    EXPECT_EQ (delegate.calls[delegate.calls.size() - 2], "search:ha");
    EXPECT_EQ (delegate.calls.back(), "search:");
}

TEST_F (PresetBrowserTest, LayoutWithoutPackPanelOrCategories)
{
    // The lists and buttons sit inside a 4 pixel margin. The four buttons are 168 wide and 173
    // apart, so the last one ends at 523 + 168 = 691.
    EXPECT_EQ (browser.searchField->getBounds(), juce::Rectangle<int> (4, 4, 683, 24));
    EXPECT_EQ (browser.directoryList->getBounds(), juce::Rectangle<int> (4, 33, 233, 231));
    EXPECT_EQ (browser.presetList->getBounds(), juce::Rectangle<int> (246, 33, 440, 231));
    EXPECT_EQ (browser.presetList->getRowHeight(), 26);
    EXPECT_EQ (browser.directoryList->getRowHeight(), 26);
    EXPECT_EQ (browser.saveButton->getBounds(), juce::Rectangle<int> (4, 269, 168, 23));
    EXPECT_EQ (browser.saveAsButton->getX(), 177);
    EXPECT_EQ (browser.deleteButton->getX(), 350);
    EXPECT_EQ (browser.doneButton->getBounds(), juce::Rectangle<int> (523, 269, 168, 23));
    EXPECT_NEAR (browser.searchField->getFont().getHeight(), 21.88f, 0.01f);
    EXPECT_EQ (browser.confirmDialog->getBounds(), browser.getLocalBounds());

    // With no categories, neither the selector nor the pack panel is added as a child, and the
    // save-as picker has no toggles.
    EXPECT_EQ (browser.categoriesSelector->getParentComponent(), nullptr);
    EXPECT_EQ (browser.packInfoView->getParentComponent(), nullptr);
    EXPECT_TRUE (browser.saveAsDialog->categoriesSelector->buttons.empty());
}

TEST_F (PresetBrowserTest, PaintsItsPanelInTheDarkAccent)
{
    const auto image = render (browser);
    EXPECT_TRUE (nearColour (image.getPixelAt (300, 266), juce::Colour (0xe6003d52)));
}

TEST_F (PresetBrowserWithCategoriesTest, APresetsOwnCategoriesAreOutlinedWithoutChangingTheFilter)
{
    // The ambient filter is turned on before the preset is selected, to show that selecting a
    // preset leaves the filter as it is.
    browser.categoriesSelector->setSelectedCategories ({ "ambient" });
    browser.selectPreset (presets.userPreset.get());

    const auto& toggles = browser.categoriesSelector->buttons;
    // The user preset's own category, drums, is marked by an opaque off-state text colour, while
    // ambient gets a transparent one.
    EXPECT_EQ (toggles[0]->findColour (juce::TextButton::textColourOffId), juce::Colour (0x00000000));
    EXPECT_EQ (toggles[1]->findColour (juce::TextButton::textColourOffId), juce::Colour (0xffffffff));
    EXPECT_TRUE (toggles[0]->getToggleState());
    EXPECT_FALSE (toggles[1]->getToggleState());

    // The save-as picker proposes the preset's categories.
    EXPECT_EQ (browser.saveAsDialog->categoriesSelector->selected, (std::vector<juce::String> { "drums" }));
    EXPECT_TRUE (browser.saveAsDialog->categoriesSelector->buttons[1]->getToggleState());
}

TEST_F (PresetBrowserWithCategoriesTest, TheSelectorSitsUnderTheShortenedFolderList)
{
    // Two short names share one row: k = 0.78, the selector 0.11 × g − h tall.
    EXPECT_EQ (browser.categoriesSelector->getParentComponent(), &browser);
    // With k 0.78 and a height of 298: 0.78 × 0.89 × 298 − 0.015 × 298 = 206.87 − 4.47 = 202.4, so
    // the list is 202 high. The selector starts at 0.89 × 0.89 × 298 + 4.47 = 240.5, which is y
    // 240.
    EXPECT_EQ (browser.directoryList->getHeight(), (int) (0.78f * 0.89f * 298.0f - 0.015f * 298.0f));
    EXPECT_EQ (browser.categoriesSelector->getY(), (int) ((0.78f + 0.11f) * 0.89f * 298.0f + 0.015f * 298.0f));
    EXPECT_EQ (browser.categoriesSelector->rows.size(), 1u);
}
