#include "BrowserTestSupport.h"
#include "DesktopTestWindow.h"
#include "MessageLoopWaits.h"
#include "SyntheticMouseEvents.h"
#include "browser/BrowserListBoxItem.h"
#include "browser/PresetBrowser.h"

namespace
{
/** The browser in a window of its own, clicked through the window's peer so that
    presses take a user's route: hit testing, pass-through rows, focus. */
class BrowserClickTest : public EditorTest
{
protected:
    void SetUp() override
    {
        TAVRIX_PREPARE_WINDOW_TEST();

        browser.delegate = &delegate;
        browser.setBounds (0, 0, 692, 298);
        browser.setDirectories (presets.directoryItems());
        browser.setPresets (presets.presetItems());
        // The browser sits in the window as it sits in the editor: as a child (of the frame). A
        // window's first focus event hands the focus to the window's own component when it wants
        // it, and the shown browser does, so as the window's own component it would take the keys
        // back from a field whenever that event happened to arrive after a click.
        frame.addAndMakeVisible (browser);
        ASSERT_TRUE (window.show (frame, { 100, 100, 692, 298 }));
    }

    void click (juce::Component& target)
    {
        const auto position = browser.getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        clickThroughPeer (window.getPeer(), position, eventTime);
        ASSERT_TRUE (MessageLoopWaits::deliverPosted());
    }

    BrowserListBoxItem& row (juce::ListBox& list, int index)
    {
        return *dynamic_cast<BrowserListBoxItem*> (list.getComponentForRowNumber (index));
    }

    PresetModelFixture presets;
    RecordingBrowserDelegate delegate;
    PresetBrowser browser { {}, false };
    juce::Component frame;
    DesktopTestWindow window;
    juce::int64 eventTime = 0;
};
} // namespace

TEST_F (BrowserClickTest, AStarClickMarksTheFavouriteWithoutSelectingItsRow)
{
    browser.selectPreset (presets.factoryPreset.get());
    delegate.calls.clear();

    click (*row (*browser.presetList, 2).button);

    EXPECT_TRUE (presets.userPreset->favourite);
    EXPECT_EQ (delegate.calls, (std::vector<juce::String> { "favourites" }));
    EXPECT_EQ (browser.presetList->getSelectedRow(), 1);
}

TEST_F (BrowserClickTest, AClickOnAFolderIconOrAPresetNameSelectsTheRow)
{
    click (*row (*browser.directoryList, 3).button);
    click (row (*browser.presetList, 1));

    EXPECT_EQ (browser.directoryList->getSelectedRow(), 3);
    EXPECT_EQ (delegate.calls, (std::vector<juce::String> { "directory:FACTORY", "preset:HALL" }));
}

TEST_F (BrowserClickTest, SaveAsOpensWithTheSelectedPresetsNameFullySelected)
{
    browser.selectPreset (presets.userPreset.get());
    click (*browser.saveAsButton);

    ASSERT_TRUE (browser.saveAsDialog->isVisible());
    EXPECT_TRUE (browser.saveAsDialog->nameField->hasKeyboardFocus (false));
    EXPECT_EQ (browser.saveAsDialog->nameField->getHighlightedText(), "MY ROOM");
}
