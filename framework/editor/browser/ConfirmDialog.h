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

    /** @param confirmDelegate  not owned; may be null (then confirming does nothing) */
    explicit ConfirmDialog (ConfirmDialogDelegate* confirmDelegate);
    ~ConfirmDialog() override;

    /** Sets the question and the confirm button's caption and colour for the mode. */
    void setMode (int newMode);

    void resized() override;
    void visibilityChanged() override;

    ConfirmDialogDelegate* delegate = nullptr;
    std::unique_ptr<juce::Label> messageLabel;
    std::unique_ptr<juce::TextButton> confirmButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    int mode = deleteMode;

private:
    void confirm();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmDialog)
};
