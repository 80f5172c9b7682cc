#pragma once

#include "layout/PageSelectorDelegate.h"
#include "lookandfeel/ButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

/**
    A row of radio toggle buttons, one per page, shown between the header and
    the pages when a design has more than one page. A click asks the delegate
    to show that page. The constructor gives the shared look-and-feel the
    editor's colours: the selected page light with dark text, the others
    accent blue with white text. Message thread only.
*/
class PageSelector : public juce::Component
{
public:
    explicit PageSelector (PageSelectorDelegate* selectorDelegate = nullptr);
    /** Deletes the buttons before their look-and-feel goes. */
    ~PageSelector() override;

    /** Adds one button per name; the one at `selectedIndex` starts on (none
      when the index is outside the list). Call once. */
    void setPages (const std::vector<std::string>& names, int selectedIndex);

    void resized() override;

    PageSelectorDelegate* delegate = nullptr;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    ButtonLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageSelector)
};
