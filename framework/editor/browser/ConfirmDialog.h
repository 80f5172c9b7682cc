#pragma once

#include "browser/Dialog.h"

#include <memory>

/** Told when the user confirmed the question. */
class ConfirmDialogDelegate
{
public:
    virtual ~ConfirmDialogDelegate() = default;
    /** ConfirmDialog::deleteMode or ConfirmDialog::overwriteMode. */
    virtual void confirmed (int mode) = 0;
};

/**
    Asks whether to delete (mode 0) or overwrite (mode 1) the selected user
    preset. The confirm button takes the keyboard focus when shown, so the
    return key confirms. Hides itself on "CANCEL" and after a confirmation.
    Message thread only.
*/
class ConfirmDialog : public Dialog
{
public:
    static constexpr int deleteMode = 0;
    static constexpr int overwriteMode = 1;
    /** A message with only "OK": nothing to confirm. */
    static constexpr int noticeMode = 2;

    /** @param confirmDelegate  not owned; may be null (then confirming does nothing) */
    explicit ConfirmDialog (ConfirmDialogDelegate* confirmDelegate);
    ~ConfirmDialog() override;

    /** Sets the question and the confirm button's caption and colour for the mode. */
    void setMode (int newMode);

    /** Shows a message with an "OK" button that only closes it. */
    void showNotice (const juce::String& message);

    void resized() override;
    /** Takes the keyboard focus while shown, so Return confirms and Escape cancels. */
    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;

    ConfirmDialogDelegate* delegate = nullptr;
    std::unique_ptr<juce::Label> messageLabel;
    std::unique_ptr<juce::TextButton> confirmButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    int mode = deleteMode;

private:
    void confirm();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmDialog)
};
