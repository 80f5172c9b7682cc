#pragma once

#include "browser/CategoriesSelector.h"
#include "browser/Dialog.h"

#include <memory>
#include <vector>

/** Told the name and categories to save the preset under. */
class SaveAsDialogDelegate
{
public:
    virtual ~SaveAsDialogDelegate() = default;
    /** The name exactly as typed (not trimmed) and the selected categories, lower case. */
    virtual void saveAs (juce::String name, std::vector<juce::String> categories) = 0;
};

/**
    Asks for a preset name and its categories. "SAVE" is enabled only while the
    name can be saved (see presetNameProblem); while it cannot, the title line
    says why. The return key in the name field saves too. The browser preloads
    nameField and the selector directly. Hides itself on "CANCEL" and after a
    save, unless the save reported a failure through showFailure: then it stays
    open with the reason. Message thread only.
*/
class SaveAsDialog : public Dialog
{
public:
    /** @param saveAsDelegate  not owned; may be null (then saving does nothing) */
    explicit SaveAsDialog (SaveAsDialogDelegate* saveAsDelegate);
    ~SaveAsDialog() override;

    /** Sends the name and categories and hides unless the save failed; nothing
        without a delegate or with a name that cannot be saved. */
    void save();

    /** Shows the dialog (if hidden) with the reason a save failed on its title line. */
    void showFailure (const juce::String& reason);

    static constexpr const char* title = "Save preset as...";

    void resized() override;
    void visibilityChanged() override;

    /** Single-row form, without a delegate: read when saving. */
    std::unique_ptr<CategoriesSelector> categoriesSelector;
    SaveAsDialogDelegate* delegate = nullptr;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::TextEditor> nameField;
    std::unique_ptr<juce::TextButton> saveButton;
    std::unique_ptr<juce::TextButton> cancelButton;

private:
    /** SAVE and the title line follow the name: the reason it cannot be saved, or the title. */
    void nameChanged();

    bool failureShown = false;
    juce::String checkedName; // the name nameChanged last checked

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveAsDialog)
};
