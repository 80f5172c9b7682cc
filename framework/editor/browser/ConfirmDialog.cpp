/*
 * A question panel with a confirm button and a cancel button, switched between delete, overwrite
 * and notice modes. Confirming hands the current mode to the delegate and then hides the dialog,
 * unless the delegate switched it to a notice meanwhile. A notice shows only the cancel button,
 * captioned OK. While shown, the dialog itself holds the keyboard focus, so Return confirms or
 * dismisses a notice, and Escape closes it through Dialog.
 */
#include "ConfirmDialog.h"

#include "TruncatedBounds.h"
#include "overlays/PanelColours.h"

namespace
{
constexpr const char* deleteQuestion = "Are you sure you want to delete this preset?";
constexpr const char* overwriteQuestion = "Are your sure you want to overwrite this preset?";
} // namespace

ConfirmDialog::ConfirmDialog (ConfirmDialogDelegate* confirmDelegate)
    : delegate (confirmDelegate)
{
    messageLabel = std::make_unique<juce::Label>();
    confirmButton = std::make_unique<juce::TextButton>();
    cancelButton = std::make_unique<juce::TextButton>();

    addAndMakeVisible (*messageLabel);
    messageLabel->setLookAndFeel (&lookAndFeel);
    // The dialog starts with the delete question, matching the initial mode value.
    messageLabel->setText (deleteQuestion, juce::dontSendNotification);
    messageLabel->setJustificationType (juce::Justification::centred);

    cancelButton->setButtonText ("CANCEL");
    confirmButton->setButtonText ("DELETE");
    for (auto* button : { confirmButton.get(), cancelButton.get() })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&lookAndFeel);
    }
    PanelColours::setButtonColours (*cancelButton, PanelColours::grey);
    PanelColours::setButtonColours (*confirmButton, PanelColours::red);

    cancelButton->onClick = [this]
    { close(); };
    confirmButton->onClick = [this]
    { confirm(); };
}

ConfirmDialog::~ConfirmDialog()
{
    messageLabel->setLookAndFeel (nullptr);
    confirmButton->setLookAndFeel (nullptr);
    cancelButton->setLookAndFeel (nullptr);
}

void ConfirmDialog::confirm()
{
    if (delegate == nullptr)
        return;

    // The mode is copied first because the delegate may call showNotice, which changes it.
    const auto answered = mode;
    delegate->confirmed (answered);

    // The answer may have led to a notice in this same dialog: that stays.
    if (mode == answered)
        close();
}

void ConfirmDialog::setMode (int newMode)
{
    mode = newMode;
    // Notice mode leaves the label text for showNotice to set.
    confirmButton->setVisible (mode != noticeMode);
    cancelButton->setButtonText (mode == noticeMode ? "OK" : "CANCEL");

    if (mode == deleteMode)
    {
        confirmButton->setButtonText ("DELETE");
        confirmButton->setColour (juce::TextButton::textColourOnId, PanelColours::red);
        messageLabel->setText (deleteQuestion, juce::dontSendNotification);
    }
    else if (mode == overwriteMode)
    {
        confirmButton->setButtonText ("SAVE");
        confirmButton->setColour (juce::TextButton::textColourOnId, PanelColours::accent);
        messageLabel->setText (overwriteQuestion, juce::dontSendNotification);
    }
}

void ConfirmDialog::showNotice (const juce::String& message)
{
    setMode (noticeMode);
    messageLabel->setText (message, juce::dontSendNotification);

    // Shown already when the notice answers this dialog's own question: it takes the keys again.
    if (isVisible())
        takeFrontAndKeys();
    else
        setVisible (true);
}

void ConfirmDialog::resized()
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // The panel is the middle 40 % of the width and 20 % of the height. For a 500 × 300 dialog it
    // is (150, 120, 200, 60), with e = 30, f = 3 and g = 1.5. That gives a 28.5-pixel label and
    // buttons from y = 153 down to the panel's bottom edge at 180.
    panel = { 0.3f * width, 0.4f * height, width - 0.6f * width, height - 0.8f * height };

    const auto e = panel.getHeight() * 0.5f;
    const auto f = 0.1f * e;
    const auto g = 0.5f * f;

    messageLabel->setBounds (truncatedBounds (panel.getX(), panel.getY(), panel.getWidth(), e - g));
    placeButtonPair (*confirmButton, *cancelButton, panel.getY() + e + f, g, e - f);
}

void ConfirmDialog::visibilityChanged()
{
    if (! isVisible())
        return;

    // The panel, not a button, takes the keys: nothing else is left holding them afterwards.
    takeFrontAndKeys();
}

bool ConfirmDialog::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey)
    {
        // A notice has nothing to confirm, so Return just closes it.
        if (mode == noticeMode)
            close();
        else
            confirm();

        return true;
    }

    // Escape and every other key go to Dialog.
    return Dialog::keyPressed (key);
}
