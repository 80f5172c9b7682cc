/*
 * Tests PageSelector, a row of radio buttons with one per page name that reports the clicked index
 * to its delegate. The tests check the button layout, the look the buttons share, the radio
 * behaviour and reporting, and out-of-range or empty input.
 */
#include "layout/PageSelector.h"
#include "../browser/BrowserTestSupport.h"

namespace
{
using PageSelectorTest = EditorTest;

// Stores each reported page index in order.
struct RecordingPageDelegate : public PageSelectorDelegate
{
    void pageSelected (int pageIndex) override { selected.push_back (pageIndex); }
    std::vector<int> selected;
};
} // namespace

TEST_F (PageSelectorTest, ButtonsShareTheWidthInsideAOnePixelBorder)
{
    PageSelector selector;
    selector.setSize (692, 26);
    selector.setPages ({ "OSC", "FILTER", "FX" }, 1);

    ASSERT_EQ (selector.buttons.size(), 3u);
    // 692 less a one-pixel border on each side leaves 690, split into three buttons of 230 at x 1,
    // 231 and 461; the height of 26 less two gives 24.
    EXPECT_EQ (selector.buttons[0]->getBounds(), juce::Rectangle<int> (1, 1, 230, 24));
    EXPECT_EQ (selector.buttons[1]->getBounds(), juce::Rectangle<int> (231, 1, 230, 24));
    EXPECT_EQ (selector.buttons[2]->getBounds(), juce::Rectangle<int> (461, 1, 230, 24));
    EXPECT_EQ (selector.buttons[1]->getButtonText(), "FILTER");
    EXPECT_FALSE (selector.buttons[0]->getToggleState());
    EXPECT_TRUE (selector.buttons[1]->getToggleState());
    // Every button draws with the selector's own look.
    EXPECT_EQ (&selector.buttons[0]->getLookAndFeel(), &selector.lookAndFeel);
}

TEST_F (PageSelectorTest, LookShowsTheSelectedPageLightAndTheOthersInTheAccent)
{
    PageSelector selector;
    // The four customColours slots carry the selector's fixed colours; the flags ask for a
    // gradient and a large font, with no outline and no square fitting.
    EXPECT_TRUE (selector.lookAndFeel.useCustomColours);
    EXPECT_EQ (selector.lookAndFeel.customColours[0], juce::Colour (0xff1d1d1d));
    EXPECT_EQ (selector.lookAndFeel.customColours[1], juce::Colour (0xffffffff));
    EXPECT_EQ (selector.lookAndFeel.customColours[2], juce::Colour (0xffeee2df));
    EXPECT_EQ (selector.lookAndFeel.customColours[3], juce::Colour (0xff00b8f8));
    EXPECT_FALSE (selector.lookAndFeel.drawOutline);
    EXPECT_TRUE (selector.lookAndFeel.drawGradient);
    EXPECT_TRUE (selector.lookAndFeel.largeFont);
    EXPECT_FALSE (selector.lookAndFeel.fitSquare);
}

TEST_F (PageSelectorTest, ClicksSwitchTheRadioGroupAndReportEveryClick)
{
    RecordingPageDelegate delegate;
    PageSelector selector (&delegate);
    selector.setSize (300, 26);
    selector.setPages ({ "A", "B", "C" }, 0);

    selector.buttons[2]->triggerClick();
    pumpMessages();
    EXPECT_TRUE (selector.buttons[2]->getToggleState());
    EXPECT_FALSE (selector.buttons[0]->getToggleState());

    // The button that is already on stays on and still reports its page.
    selector.buttons[2]->triggerClick();
    pumpMessages();
    EXPECT_TRUE (selector.buttons[2]->getToggleState());
    // Both clicks on button 2 are reported, even the second one that changes no state.
    EXPECT_EQ (delegate.selected, (std::vector<int> { 2, 2 }));

    // Without a delegate the click is not reported.
    selector.delegate = nullptr;
    selector.buttons[1]->triggerClick();
    pumpMessages();
    EXPECT_EQ (delegate.selected.size(), 2u);
}

TEST_F (PageSelectorTest, ASelectedIndexOutsideTheListSwitchesNoButtonOn)
{
    PageSelector selector;
    // Index 5 with two pages switches no button on; an empty list makes no buttons.
    selector.setPages ({ "A", "B" }, 5);
    for (auto& button : selector.buttons)
        EXPECT_FALSE (button->getToggleState());

    PageSelector empty;
    empty.setSize (100, 20);
    empty.setPages ({}, 0);
    EXPECT_TRUE (empty.buttons.empty());
}
