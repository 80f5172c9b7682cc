#pragma once

#include "lookandfeel/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Told when the user switches a category toggle. */
class CategoriesSelectorDelegate
{
public:
    virtual ~CategoriesSelectorDelegate() = default;
    /** The selected categories after the change, lower case, in the order they were switched on. */
    virtual void selectionChanged (std::vector<juce::String> selected) = 0;
};

/** Where one toggle sits in the computed layout. */
struct CategoryCell
{
    juce::ToggleButton* button = nullptr; ///< not owned
    float x = 0.0f; ///< left edge, pixels from the area's left
    float row = 0.0f; ///< row index
    float width = 0.0f; ///< pixels
};

/**
    One toggle per preset category, in wrapping rows (the browser's filter) or
    in one row with widths by text length (the save-as dialog's picker). Keeps
    the selected categories in lower case and reports each change. The owner
    calls computeLayout for a width to learn the number of rows, then sets the
    bounds; resized places the toggles from that layout. Message thread only.
*/
class CategoriesSelector : public juce::Component
{
public:
    CategoriesSelector();
    ~CategoriesSelector() override;

    /** Appends one toggle per name, captioned in upper case. */
    void setCategories (const std::vector<juce::String>& names);

    /** Sets every toggle from the list without notification; the list (unchanged) becomes the selection. */
    void setSelectedCategories (const std::vector<juce::String>& list);

    /** Lays the toggles out for a width; the number of rows, empty rows included (0 without toggles). */
    unsigned computeLayout (float width);

    void resized() override;

    /** Not owned; changes are not reported while null. */
    CategoriesSelectorDelegate* delegate = nullptr;
    std::vector<juce::String> selected;
    bool singleRow = false;
    PresetButtonLookAndFeel lookAndFeel;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    juce::Rectangle<int> area;
    std::vector<std::vector<CategoryCell>> rows;

private:
    void categoryToggled (const juce::String& name, juce::ToggleButton& button);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoriesSelector)
};
