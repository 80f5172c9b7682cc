/*
 * Runs the save-as question: a name field checked as the user types, a single row of category
 * toggles, and SAVE and CANCEL. nameChanged is the one place that checks the name; it enables SAVE
 * and puts any problem into the title. checkedName holds the last text checked, so a late change
 * report for the same text does not wipe a failure message. save hands the name and the selected
 * categories to the delegate and closes unless showFailure ran during that call, which
 * failureShown detects.
 */
#include "SaveAsDialog.h"

#include "PresetNameRules.h"
#include "TextFieldFont.h"
#include "TruncatedBounds.h"
#include "overlays/PanelColours.h"
#include "overlays/PanelFonts.h"

SaveAsDialog::SaveAsDialog (SaveAsDialogDelegate* saveAsDelegate)
    : delegate (saveAsDelegate)
{
    categoriesSelector = std::make_unique<CategoriesSelector>();
    categoriesSelector->singleRow = true;
    titleLabel = std::make_unique<juce::Label>();
    nameField = std::make_unique<juce::TextEditor> (juce::String(), (juce::juce_wchar) 0);
    saveButton = std::make_unique<juce::TextButton> ("SAVE");
    cancelButton = std::make_unique<juce::TextButton> ("CANCEL");

    addAndMakeVisible (*titleLabel);
    addAndMakeVisible (*nameField);
    addAndMakeVisible (*categoriesSelector);

    titleLabel->setLookAndFeel (&lookAndFeel);
    titleLabel->setText (title, juce::dontSendNotification);
    titleLabel->setJustificationType (juce::Justification::centred);

    for (auto* button : { cancelButton.get(), saveButton.get() })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&lookAndFeel);
    }
    PanelColours::setButtonColours (*cancelButton, PanelColours::grey);
    PanelColours::setButtonColours (*saveButton, PanelColours::accent);

    nameField->setColour (juce::TextEditor::backgroundColourId, PanelColours::lightenedBase());
    nameField->setColour (juce::TextEditor::outlineColourId, PanelColours::white);
    nameField->setColour (juce::TextEditor::focusedOutlineColourId, PanelColours::accent);
    nameField->setTextToShowWhenEmpty ("ENTER PRESET NAME...", PanelColours::grey);
    nameField->setSelectAllWhenFocused (true);

    cancelButton->onClick = [this]
    { close(); };
    saveButton->onClick = [this]
    { save(); };
    nameField->onReturnKey = [this]
    { save(); };
    nameField->onEscapeKey = [this]
    { close(); };
    // JUCE reports a change of the text later, by a message: by then a failure may be shown
    // for the same text, which only a change the user makes replaces.
    nameField->onTextChange = [this]
    {
        followTextWithFont (*nameField);
        if (nameField->getText() != checkedName)
            nameChanged();
    };

    // The first check disables SAVE while the field is empty.
    nameChanged();
}

SaveAsDialog::~SaveAsDialog()
{
    titleLabel->setLookAndFeel (nullptr);
    saveButton->setLookAndFeel (nullptr);
    cancelButton->setLookAndFeel (nullptr);
}

void SaveAsDialog::nameChanged()
{
    const auto name = nameField->getText();
    checkedName = name;
    // An empty name is not reported as a problem: the title stays and SAVE is only disabled.
    const auto problem = name.isEmpty() ? juce::String() : presetNameProblem (name);
    saveButton->setEnabled (name.isNotEmpty() && problem.isEmpty());
    titleLabel->setText (problem.isEmpty() ? juce::String (title) : problem, juce::dontSendNotification);
}

void SaveAsDialog::save()
{
    // Also guards Return, which reaches save even while SAVE is disabled.
    if (delegate == nullptr || ! saveButton->isEnabled())
        return;

    // Cleared before the call, so only a showFailure during it keeps the dialog open.
    failureShown = false;
    delegate->saveAs (nameField->getText(), categoriesSelector->selected);

    if (! failureShown)
        close();
}

void SaveAsDialog::showFailure (const juce::String& reason)
{
    setVisible (true);
    // The check runs first so SAVE matches the field and checkedName equals its text; the reason
    // then replaces the title until the user changes the name.
    nameChanged();
    titleLabel->setText (reason, juce::dontSendNotification);
    failureShown = true;
}

void SaveAsDialog::resized()
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // The panel is the middle half of the width and the middle 40% of the height; at 800 × 500 it
    // is (200, 150, 400, 200), giving f = 50, g = 5 and h = 2.5.
    panel = { 0.25f * width, 0.3f * height, width - 0.5f * width, height - 0.6f * height };

    const auto f = panel.getHeight() * 0.25f;
    const auto g = 0.1f * f;
    const auto h = 0.5f * g;

    titleLabel->setBounds (truncatedBounds (0.25f * width, 0.3f * height + h, width - 0.5f * width, f - g));
    nameField->setBounds (truncatedBounds (panel.getX(), panel.getY() + f + h, panel.getWidth(), f - g));

    categoriesSelector->computeLayout (panel.getWidth());
    categoriesSelector->setBounds (truncatedBounds (panel.getX(), panel.getY() + 2.0f * f + 1.5f * g, panel.getWidth(), f - 3.0f * g));

    // Four equal bands of f hold the title, name, categories and buttons; with those numbers the
    // buttons sit at y = 302.5, 45 high.
    placeButtonPair (*saveButton, *cancelButton, panel.getY() + 3.0f * f + h, h, f - g);

    // Applied to the text already there too, so a proposed name follows the editor's size.
    applyFontForText (*nameField, panelFont (0.75f * f));
}

void SaveAsDialog::visibilityChanged()
{
    if (! isVisible())
        return;

    // Checks whatever name was proposed while hidden, so SAVE and the title match it.
    nameChanged();
    // The dialog takes the keys, then hands them to its field: a press on the dialog
    // outside the field gives them back to the dialog, so Escape still closes it.
    takeFrontAndKeys();
    nameField->toFront (false);
    nameField->grabKeyboardFocus();
}
