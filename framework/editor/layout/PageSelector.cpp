/*
 * Builds a row of radio toggle buttons from page names and reports clicks to the delegate. The
 * constructor styles the shared look-and-feel, setPages creates and wires the buttons, and resized
 * splits the width evenly between them. The destructor clears the buttons before the look-and-feel
 * member goes, since each button points at it.
 */
#include "layout/PageSelector.h"

#include <algorithm>

PageSelector::PageSelector (PageSelectorDelegate* selectorDelegate) : delegate (selectorDelegate)
{
    lookAndFeel.useCustomColours = true;
    lookAndFeel.customColours = { juce::Colour (0xff1d1d1d), juce::Colour (0xffffffff), juce::Colour (0xffeee2df), juce::Colour (0xff00b8f8) };
    lookAndFeel.drawOutline = false;
    lookAndFeel.drawGradient = true;
    lookAndFeel.largeFont = true;
}

PageSelector::~PageSelector()
{
    buttons.clear();
}

void PageSelector::setPages (const std::vector<std::string>& names, int selectedIndex)
{
    for (size_t i = 0; i < names.size(); ++i)
    {
        auto button = std::make_unique<juce::ToggleButton> (names[i]);
        button->setLookAndFeel (&lookAndFeel);
        // Every button shares radio group 1, so switching one on switches the others off.
        button->setRadioGroupId (1);
        addAndMakeVisible (*button);

        // Captured by value so each click handler knows its own page.
        const auto pageIndex = (int) i;
        if (pageIndex == selectedIndex)
            button->setToggleState (true, juce::dontSendNotification);

        // The radio group switches the previous page's button off with a click
        // notification of its own; only the button that ends up on reports.
        button->onClick = [this, pageIndex]
        {
            if (delegate != nullptr && buttons[(size_t) pageIndex]->getToggleState())
                delegate->pageSelected (pageIndex);
        };

        buttons.push_back (std::move (button));
    }

    resized();
}

void PageSelector::resized()
{
    if (buttons.empty())
        return;

    const auto usableWidth = std::max (0, getWidth() - 2);
    const auto usableHeight = std::max (0, getHeight() - 2);
    // A fractional step keeps rounding from piling up: width 302 with 3 buttons gives a usable
    // 300, a step of 100, and buttons at x 1, 101 and 201.
    const auto step = (float) usableWidth / (float) buttons.size();
    const auto buttonWidth = (int) step;

    float x = 0.0f;
    for (auto& button : buttons)
    {
        button->setBounds ((int) (1.0f + x), 1, buttonWidth, usableHeight);
        x += step;
    }
}
