/*
 * Builds and lays out the preset browser overlay and routes what the user does to the delegate.
 * The constructor creates every child and wires the list models, the search field, the buttons and
 * both dialogs back to this object. Data comes in through setDirectories, setPresets and
 * selectPreset, which refresh the lists and the SAVE/DELETE state. Answers come back through
 * rowSelected, confirmed, saveAs and selectionChanged and go out through delegate; each is dropped
 * while delegate is null. A save-as that would replace a stored preset waits in pendingSaveAs
 * until the overwrite question is answered, and any other question or notice clears it.
 */
#include "PresetBrowser.h"

#include "Preset.h"
#include "TextFieldFont.h"
#include "TruncatedBounds.h"
#include "metrics/DesignMetrics.h"
#include "overlays/PanelColours.h"
#include "overlays/PanelFonts.h"

#include <algorithm>
#include <utility>

PresetBrowser::PresetBrowser (std::vector<juce::String> categoryNames, bool showsPackInfo)
{
    opacity = 0.85f;
    categoriesSelector = std::make_unique<CategoriesSelector>();
    packInfoView = std::make_unique<PresetPackInfoView>();

    directoryList = std::make_unique<juce::ListBox>();
    presetList = std::make_unique<juce::ListBox>();
    directoryModel = std::make_unique<BrowserListBoxModel>();
    presetModel = std::make_unique<BrowserListBoxModel>();
    // A password character of zero shows the typed text as it is.
    searchField = std::make_unique<juce::TextEditor> (juce::String(), (juce::juce_wchar) 0);
    saveButton = std::make_unique<juce::TextButton> ("SAVE");
    saveAsButton = std::make_unique<juce::TextButton> ("SAVE AS...");
    deleteButton = std::make_unique<juce::TextButton> ("DELETE");
    doneButton = std::make_unique<juce::TextButton> ("DONE");
    confirmDialog = std::make_unique<ConfirmDialog> (this);
    saveAsDialog = std::make_unique<SaveAsDialog> (this);

    categories = std::move (categoryNames);
    showsPresetPackInfo = showsPackInfo;
    if (showsPresetPackInfo)
        addAndMakeVisible (*packInfoView);

    // With no categories the selector is never added and has no delegate, and resized gives it no
    // rows.
    if (! categories.empty())
    {
        categoriesSelector->delegate = this;
        categoriesSelector->setCategories (categories);
        // The save-as dialog offers the same names, so the categories it proposes can be matched
        // to the browser's own.
        saveAsDialog->categoriesSelector->setCategories (categories);
        addAndMakeVisible (*categoriesSelector);
    }

    setUpSearchField();
    setUpList (*directoryList, *directoryModel);
    setUpList (*presetList, *presetModel);

    setUpButton (*saveButton, PanelColours::accent);
    setUpButton (*saveAsButton, PanelColours::accent);
    setUpButton (*deleteButton, PanelColours::red);
    setUpButton (*doneButton, PanelColours::grey);
    saveButton->onClick = [this]
    { askToConfirm (ConfirmDialog::overwriteMode); };
    deleteButton->onClick = [this]
    { askToConfirm (ConfirmDialog::deleteMode); };
    saveAsButton->onClick = [this]
    { saveAsDialog->setVisible (true); };
    doneButton->onClick = [this]
    { setVisible (false); };
    // Both stay disabled until selectPreset shows a listed user preset.
    saveButton->setEnabled (false);
    deleteButton->setEnabled (false);

    // Kept above the lists and buttons whatever comes to the front later: a dialog
    // that one answer opens (a notice after a delete, say) must not end up under the
    // list that the answer refreshed.
    for (auto* dialog : { (juce::Component*) confirmDialog.get(), (juce::Component*) saveAsDialog.get() })
    {
        // Added hidden; each is shown only by a button, askToConfirm, showNotice or
        // showSaveFailure.
        addChildComponent (*dialog);
        dialog->setAlwaysOnTop (true);
    }
}

PresetBrowser::~PresetBrowser()
{
    // presetButtonLookAndFeel is declared after the buttons, so it is destroyed before them; the
    // buttons drop their pointer to it first.
    for (auto* button : { saveButton.get(), saveAsButton.get(), deleteButton.get(), doneButton.get() })
        button->setLookAndFeel (nullptr);

    // The lists must not reach their models while everything goes.
    directoryList->setModel (nullptr);
    presetList->setModel (nullptr);
}

void PresetBrowser::askToConfirm (int mode)
{
    // Cleared before every question, so a plain SAVE or DELETE never carries out an older save-as;
    // saveAs sets the pending save only after this call.
    pendingSaveAs.reset();
    confirmDialog->setMode (mode);
    confirmDialog->setVisible (true);
}

void PresetBrowser::setUpSearchField()
{
    addAndMakeVisible (*searchField);
    searchField->setColour (juce::TextEditor::backgroundColourId, PanelColours::lightenedBase());
    searchField->setColour (juce::TextEditor::outlineColourId, PanelColours::base);
    searchField->setColour (juce::TextEditor::focusedOutlineColourId, PanelColours::accent);
    searchField->setTextToShowWhenEmpty ("SEARCH...", PanelColours::grey);
    searchField->setSelectAllWhenFocused (true);
    searchField->onTextChange = [this]
    {
        followTextWithFont (*searchField);
        if (delegate != nullptr)
            delegate->searchTextChanged (searchField->getText());
    };
    // Typing ends with Return or Escape: the keys go back to the browser (which hands on
    // to the host those it does not use), so the next Escape closes it.
    searchField->onReturnKey = [this]
    {
        // A hidden browser cannot take the focus, so the field only lets it go.
        if (isShowing())
            grabKeyboardFocus();
        else
            searchField->giveAwayKeyboardFocus();
    };
    // Escape does the same as Return here; the field's text is kept.
    searchField->onEscapeKey = searchField->onReturnKey;
}

void PresetBrowser::setUpList (juce::ListBox& list, BrowserListBoxModel& model)
{
    addAndMakeVisible (list);
    list.setColour (juce::ListBox::backgroundColourId, PanelColours::base.withAlpha ((juce::uint8) 178));
    list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, PanelColours::accent);
    model.delegate = this;
    list.setModel (&model);
}

void PresetBrowser::setUpButton (juce::TextButton& button, juce::Colour textOnColour)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (&presetButtonLookAndFeel);
    PanelColours::setButtonColours (button, textOnColour);
}

// Both lists are refreshed because either one's content can follow from the other's change.
void PresetBrowser::setDirectories (const std::vector<PresetObject*>& directories)
{
    directoryModel->setItems (directories);
    directoryList->updateContent();
    presetList->updateContent();
    presetList->repaint();
}

void PresetBrowser::setPresets (const std::vector<PresetObject*>& presets)
{
    presetModel->setItems (presets);
    directoryList->updateContent();
    presetList->updateContent();
    presetList->repaint();
}

void PresetBrowser::selectPreset (Preset* preset)
{
    if (preset == nullptr)
    {
        presetList->deselectAllRows();
        saveButton->setEnabled (false);
        deleteButton->setEnabled (false);
        return;
    }

    // indexOf gives a negative row when the preset is not in the current, possibly filtered, list.
    const auto row = presetModel->indexOf (preset);
    // A row that is already highlighted is left alone, so no second selection is reported for it.
    if (row != presetList->getLastRowSelected())
    {
        if (row >= 0)
            presetList->selectRow (row);
        else
            presetList->deselectAllRows();
    }

    // Only for the preset the list shows highlighted.
    const auto isShownUserPreset = preset->kind == PresetKind::userFile && row >= 0;
    saveButton->setEnabled (isShownUserPreset);
    deleteButton->setEnabled (isShownUserPreset);

    outlinePresetCategories (*preset);

    // With no parent the pack panel keeps showing the folder it had.
    if (preset->parent != nullptr)
        packInfoView->setDirectory (preset->parent);

    // The list is refreshed while the library's categories are being read: an open
    // dialog keeps what the user is typing.
    if (preset->kind != PresetKind::defaultState && ! saveAsDialog->isVisible())
    {
        // sendNotification lets the field's change handler check the proposed name again.
        saveAsDialog->nameField->setText (preset->name, juce::sendNotification);
        saveAsDialog->categoriesSelector->setSelectedCategories (preset->categories);
    }
}

void PresetBrowser::showDirectory (PresetDirectory* directory)
{
    // A folder that is not listed leaves the selection as it was.
    const auto row = directoryModel->indexOf (directory);

    if (row >= 0)
        directoryList->selectRow (row);
}

void PresetBrowser::showNotice (const juce::String& message)
{
    // The notice uses the same panel as the question, so a pending save-as is dropped.
    pendingSaveAs.reset();
    confirmDialog->showNotice (message);
}

void PresetBrowser::showSaveFailure (const juce::String& reason)
{
    saveAsDialog->showFailure (reason);
}

// Matching is exact against the lower-cased caption: a button "Bass" outlines only for the
// category "bass".
void PresetBrowser::outlinePresetCategories (const Preset& preset)
{
    const auto& presetCategories = preset.categories;
    for (auto& button : categoriesSelector->buttons)
    {
        const auto caption = button->getButtonText().toLowerCase();
        const auto isOwn = std::find (presetCategories.begin(), presetCategories.end(), caption) != presetCategories.end();
        // Own categories get white text while off; the others get fully transparent text.
        button->setColour (juce::TextButton::textColourOffId, isOwn ? PanelColours::white : juce::Colour (0x00000000));
    }
}

void PresetBrowser::rowSelected (BrowserListBoxModel* model, PresetObject* item, int)
{
    // Calls from the two models are told apart by pointer; any other model is ignored.
    if (model == directoryModel.get())
    {
        // A new folder lists other presets, so the old preset row is cleared first.
        presetList->deselectAllRows();
        if (delegate != nullptr)
            delegate->directorySelected (static_cast<PresetDirectory*> (item));
    }
    else if (model == presetModel.get())
    {
        if (delegate != nullptr)
            delegate->presetSelected (static_cast<Preset*> (item));
    }
}

void PresetBrowser::itemButtonClicked (PresetObject*)
{
    if (delegate != nullptr)
        delegate->favouritesChanged();
}

// Called when the question is answered with OK; mode says which question it was.
void PresetBrowser::confirmed (int mode)
{
    if (mode == ConfirmDialog::deleteMode)
    {
        // The row is cleared before the preset goes, so it no longer shows the deleted item.
        presetList->deselectAllRows();
        if (delegate != nullptr)
            delegate->deleteCurrentPreset();
    }
    else if (mode == ConfirmDialog::overwriteMode && delegate != nullptr)
    {
        // std::exchange empties pendingSaveAs, so a parked save-as runs only once; without one, OK
        // on the question overwrites the current preset.
        if (auto pending = std::exchange (pendingSaveAs, std::nullopt))
            delegate->savePresetAs (std::move (pending->name), std::move (pending->categories));
        else
            delegate->saveCurrentPreset();
    }

    // The list keeps no keyboard focus (the keys stay with the host).
    presetList->toFront (false);
}

// Called from the save-as dialog's SAVE; that dialog closes afterwards unless showSaveFailure ran
// during the call, so the overwrite question takes its place.
void PresetBrowser::saveAs (juce::String name, std::vector<juce::String> selectedCategories)
{
    if (delegate == nullptr)
        return;

    // Replacing a stored preset is asked about the same way as "SAVE" asks.
    if (delegate->wouldReplaceUserPreset (name))
    {
        askToConfirm (ConfirmDialog::overwriteMode);
        // Set after askToConfirm, because that call clears pendingSaveAs.
        pendingSaveAs = PendingSaveAs { std::move (name), std::move (selectedCategories) };
        return;
    }

    delegate->savePresetAs (std::move (name), std::move (selectedCategories));
}

void PresetBrowser::selectionChanged (std::vector<juce::String> selected)
{
    if (delegate != nullptr)
        delegate->categoriesChanged (std::move (selected));
}

void PresetBrowser::visibilityChanged()
{
    Overlay::visibilityChanged();

    if (! isVisible())
        return;

    // The list comes forward first, then the dialogs, so a dialog shown while hidden stays above
    // it.
    presetList->toFront (false);
    confirmDialog->toFront (false);
    saveAsDialog->toFront (false);
}

void PresetBrowser::paint (juce::Graphics& g)
{
    g.setColour (PanelColours::darkAccent().withAlpha ((juce::uint8) 0xe6));
    // The corner radius is 1.5% of the height.
    g.fillRoundedRectangle (contentBounds.toFloat(), 0.015f * (float) contentBounds.getHeight());
}

// Example: 1000 × 600 with the pack panel gives c = 18 and h = 9, an area from x = 300 of width
// 700, g = 534, wP = 455 and wD = 227; two category rows give k = 0.67, so the folder list is
// about 349 high and the selector starts near y = 426.
void PresetBrowser::resized()
{
    contentBounds = getLocalBounds();
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto c = 0.03f * height;
    const auto h = c / 2.0f;
    // The pack panel is sized even when it is not shown, so showing it needs no new layout.
    packInfoView->setBounds (truncatedBounds (h, h, 0.3f * width - c, height - c));

    auto areaX = 0.0f, areaY = 0.0f, areaW = width, areaH = height;
    if (showsPresetPackInfo)
    {
        areaX = 0.3f * width;
        areaW = width - 0.3f * width;
    }

    const auto g = 0.89f * areaH;
    const auto s = 0.11f * g;
    const auto rowH = 0.1f * g;
    const auto wP = 0.65f * areaW;
    const auto wD = areaW - wP - c;

    // Each category row takes 11% of g away from the folder list's share.
    const auto rows = categories.empty() ? 0u : categoriesSelector->computeLayout (wD);
    const auto k = 0.89f - (float) rows * 0.11f;

    searchField->setBounds (truncatedBounds (areaX + h, areaY + h, areaW - c, s - h));
    directoryList->setBounds (truncatedBounds (areaX + h, areaY + s + h, wD, k * g - h));
    presetList->setBounds (truncatedBounds (areaX + areaW - wP + h, areaY + s + h, wP - c, g - s - h));
    categoriesSelector->setBounds (truncatedBounds (areaX + h, areaY + (k + 0.11f) * g + h, wD, (1.0f - (k + 0.11f)) * g - h));

    // Applied to the text already there too, so a search text follows the editor's size.
    applyFontForText (*searchField, panelFont (0.75f * s));

    // At least one pixel, since a very small height would round to zero.
    const auto rowHeight = std::max (1, (int) rowH);
    directoryList->setRowHeight (rowHeight);
    presetList->setRowHeight (rowHeight);

    const auto areaWidth = (int) areaW;
    // Each button gets a quarter of the whole-pixel area width, less the margin and a quarter of
    // c; with a width of 700 the buttons start 175 apart.
    const auto buttonWidth = (float) (areaWidth / 4) - getMargin() - c / 4.0f;
    juce::TextButton* buttons[] = { saveButton.get(), saveAsButton.get(), deleteButton.get(), doneButton.get() };
    for (int i = 0; i < 4; ++i)
        buttons[i]->setBounds (truncatedBounds ((float) ((i * areaWidth) / 4) + areaX + h, areaY + g + h, buttonWidth, areaH - g - c));

    // The dialogs cover the whole browser, so they take every press while shown.
    confirmDialog->setBounds (contentBounds);
    saveAsDialog->setBounds (contentBounds);
}
