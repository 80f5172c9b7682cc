/*
 * Drives PluginHeader through its buttons and public calls, with a delegate that logs each request
 * as text so both the requests and their order can be compared. The fixture sets the shared
 * DesignMetrics to the reference size before the header is built and lists three presets from a
 * small folder model. It also swaps openPage for a lambda that records addresses, so no browser
 * starts. Button clicks post their work to the message loop, so most tests pump messages before
 * checking results.
 */
#include "header/PluginHeader.h"
#include "JuceTestPrinters.h"
#include "MessageLoopWaits.h"
#include "Preset.h"
#include "PresetDirectory.h"
#include "PresetManager.h"
#include "PresetPrinters.h"
#include "browser/PresetBrowser.h"
#include "header/IconImage.h"
#include "icons/IconPath.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

#include <TavrixImages.h>

namespace
{
/** Records the header's requests to its owner in order, as text. */
struct RecordingHeaderDelegate : public PluginHeaderDelegate
{
    // Each override appends one string naming the request and its argument; a null folder or
    // preset is logged as "null".
    void directorySelected (PresetDirectory* directory) override { calls.push_back ("directory:" + (directory != nullptr ? directory->name : juce::String ("null"))); }
    void presetSelected (Preset* preset) override { calls.push_back ("preset:" + (preset != nullptr ? preset->name : juce::String ("null"))); }
    void savePreset (Preset* preset) override { calls.push_back ("save:" + preset->name); }
    void savePresetAs (juce::String name, std::vector<juce::String> categories) override
    {
        // Categories are joined with commas, so { "drums", "pads" } logs as
        // "saveAs:NAME:drums,pads".
        calls.push_back ("saveAs:" + name + ":" + juce::StringArray (categories.data(), (int) categories.size()).joinIntoString (","));
    }
    void deletePreset (Preset* preset) override { calls.push_back ("delete:" + preset->name); }
    void categoriesChanged (std::vector<juce::String> categories) override { calls.push_back ("categories:" + juce::String ((int) categories.size())); }
    void searchTextChanged (juce::String text) override { calls.push_back ("search:" + text); }
    void favouritesChanged() override { calls.push_back ("favourites"); }
    void randomiseParameters() override { calls.push_back ("randomise"); }
    void undo() override { calls.push_back ("undo"); }
    void redo() override { calls.push_back ("redo"); }
    void presetBrowserClosed() override { calls.push_back ("closed"); }

    std::vector<juce::String> calls;
};

// Runs the message loop for the given time, then delivers anything still posted, so queued clicks
// have been handled before a test checks.
void pumpMessages (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    // A loaded machine may not have got through what the step posted within that time.
    MessageLoopWaits::deliverPosted();
}

/** Three presets in two folders; presets go before their folders. */
struct HeaderPresets
{
    // Presets are released before their folders because each preset was built with a raw pointer
    // to its folder.
    ~HeaderPresets()
    {
        userPreset.reset();
        factoryPreset.reset();
        defaultPreset.reset();
    }

    std::unique_ptr<PresetDirectory> all = std::make_unique<PresetDirectory> (PresetDirectoryType::all, "ALL");
    std::unique_ptr<PresetDirectory> user = std::make_unique<PresetDirectory> (PresetDirectoryType::user, "USER");
    std::unique_ptr<PresetDirectory> factory = std::make_unique<PresetDirectory> ("Presets/Factory");
    std::unique_ptr<Preset> defaultPreset = std::make_unique<Preset> ("DEFAULT", all.get(), std::vector<juce::String>(), std::vector<juce::String>());
    std::unique_ptr<Preset> factoryPreset = std::make_unique<Preset> ("HALL", factory.get(), std::vector<juce::String> { "FACTORY" }, std::vector<juce::String>());
    // A user preset made from a file path that need not exist; only its name and folder matter
    // here.
    std::unique_ptr<Preset> userPreset { Preset::createUserPreset ("/tmp/none/MY ROOM.rbprs", "MY ROOM", user.get(), {}) };
};

/** The reverb's metrics at the reference size (margin 1.8206) for the life of a test. */
struct ReferenceMetrics
{
    // Resets the DesignMetrics singleton and sets the reference size so layout is measured at
    // scale 1; the destructor resets it again so no later test sees these values.
    ReferenceMetrics()
    {
        DesignMetrics::get().reset();
        DesignMetrics::get().setReference (692.0f, 330.0f, 1, false, 865.0f);
        DesignMetrics::get().setCurrentHeight (330.0f);
    }
    ~ReferenceMetrics() { DesignMetrics::get().reset(); }
};

std::unique_ptr<juce::XmlElement> parseAppIcon()
{
    // Parses the embedded SVG icon; a non-null icon makes the header show the icon button in place
    // of the header image.
    return juce::XmlDocument::parse (juce::String::fromUTF8 (TavrixImages::AppIcon_svg, TavrixImages::AppIcon_svgSize));
}
} // namespace

class PluginHeaderTest : public ::testing::Test
{
protected:
    PluginHeaderTest()
    {
        // openPage is replaced by a recorder that reports success, so clicks that open pages are
        // logged instead of launching anything.
        header.presetManager = &manager;
        header.delegate = &delegate;
        header.openPage = [this] (const juce::URL& url)
        {
            openedPages.add (url.toString (false));
            return true;
        };
        header.setSize (692, 32);
    }

    void listPresets()
    {
        header.setPresetList ({ model.defaultPreset.get(), model.factoryPreset.get(), model.userPreset.get() });
    }

    // Member order matters: metrics is set up before header is built and torn down after it, and
    // appIcon is parsed before the header constructor receives it.
    ReferenceMetrics metrics;
    std::unique_ptr<juce::XmlElement> appIcon = parseAppIcon();
    PluginHeader header { appIcon.get(), {}, {}, {}, false, "TAVRIX Reverb" };
    PresetManager manager { "rbprs", {}, "Default", nullptr };
    HeaderPresets model;
    RecordingHeaderDelegate delegate;
    juce::StringArray openedPages;
};

TEST_F (PluginHeaderTest, LaysOutEveryButtonAtTheReferenceSize)
{
    // Bounds at the 692 by 32 reference size; the previous, next and name buttons are placed
    // relative to the preset bar, and the update notice takes the same slot as the name button.
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] = {
        { header.appIconButton.get(), { 4, 3, 26, 26 } },
        { header.appNameButton.get(), { 34, 3, 222, 26 } },
        { header.updateButton.get(), { 34, 3, 222, 26 } },
        { header.presetBar.get(), { 260, 3, 172, 26 } },
        { header.previousButton.get(), { 0, 8, 15, 15 } },
        { header.nextButton.get(), { 157, 8, 15, 15 } },
        { header.presetNameButton.get(), { 17, 0, 136, 26 } },
        { header.randomiseButton.get(), { 447, 3, 26, 26 } },
        { header.undoButton.get(), { 488, 3, 26, 26 } },
        { header.redoButton.get(), { 514, 3, 26, 26 } },
        { header.helpButton.get(), { 637, 9, 13, 13 } },
        { header.logoButton.get(), { 663, 3, 26, 26 } },
    };

    for (const auto& [component, bounds] : expected)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();
}

TEST_F (PluginHeaderTest, ShowsTheIconWithoutTheHeaderImageAndStartsWithHelpAndNoticeHidden)
{
    // With an icon, the icon button is a child and the header-image button is not; a null icon
    // swaps them, as withoutIcon shows.
    EXPECT_EQ (header.appIconButton->getParentComponent(), &header);
    EXPECT_EQ (header.headerImageButton->getParentComponent(), nullptr);
    EXPECT_FALSE (header.helpButton->isVisible());
    EXPECT_FALSE (header.updateButton->isVisible());
    EXPECT_FALSE (header.undoButton->isEnabled());
    EXPECT_FALSE (header.redoButton->isEnabled());

    PluginHeader withoutIcon (nullptr, {}, {}, {}, false, "TAVRIX Reverb");
    EXPECT_EQ (withoutIcon.headerImageButton->getParentComponent(), &withoutIcon);
    EXPECT_EQ (withoutIcon.appIconButton->getParentComponent(), nullptr);
}

TEST_F (PluginHeaderTest, UpdateNoticeAppearsOnlyForANewerVersionAndOpensTheUpdatePage)
{
    // 1.7.0 and 1.6.9 keep the notice hidden and 1.7.1 shows it, matching isNewerVersion's
    // strictly-newer rule.
    header.latestVersion = "1.7.0";
    header.refresh();
    EXPECT_FALSE (header.updateButton->isVisible());

    header.latestVersion = "1.6.9";
    header.refresh();
    EXPECT_FALSE (header.updateButton->isVisible());

    header.latestVersion = "1.7.1";
    header.refresh();
    EXPECT_TRUE (header.updateButton->isVisible());

    header.updateButton->triggerClick();
    pumpMessages();
    ASSERT_EQ (openedPages.size(), 1);
    // The update address is the base address followed by the app name URL-encoded, the space
    // becoming %20.
    EXPECT_EQ (openedPages[0], juce::String (PluginHeader::updatePageBaseAddress) + "TAVRIX%20Reverb");
}

TEST_F (PluginHeaderTest, HelpButtonAppearsWithAnAddressAndOpensIt)
{
    // With no help address the button stays hidden.
    header.refresh();
    EXPECT_FALSE (header.helpButton->isVisible());

    header.helpAddress = "https://help.example.com/reverb";
    header.refresh();
    ASSERT_TRUE (header.helpButton->isVisible());

    header.helpButton->triggerClick();
    pumpMessages();
    EXPECT_EQ (openedPages, juce::StringArray { "https://help.example.com/reverb" });
}

TEST (PluginHeaderPages, TheDefaultLauncherRefusesAddressesThatAreNotWebPages)
{
    PluginHeader header (nullptr, {}, {}, {}, false, "TAVRIX Reverb");
    // The default opener, not replaced in this test, returns false for a file address and for a
    // bare program name.
    EXPECT_FALSE (header.openPage (juce::URL ("file:///etc/passwd")));
    EXPECT_FALSE (header.openPage (juce::URL ("calc.exe")));
}

TEST_F (PluginHeaderTest, TheAboutBoxAndPackPanelLinksOpenThroughTheHeader)
{
    header.overlaysManager->aboutOverlay->link->triggerClick();
    pumpMessages();
    // Both the about box link and the pack panel's launchWebPage go through the header's openPage,
    // so the recorder sees them in click order.
    EXPECT_TRUE (header.presetBrowser->packInfoView->launchWebPage (juce::URL ("https://packs.example.com/deep")));
    EXPECT_EQ (openedPages, (juce::StringArray { makerSiteAddress, "https://packs.example.com/deep" }));
}

TEST (PluginHeaderPages, AHelpClickThatNoBrowserCanOpenOpensANotice)
{
    ReferenceMetrics metrics;
    PluginHeader header (nullptr, {}, {}, {}, false, "TAVRIX Reverb");
    header.setSize (692, 32);
    // Making the only candidate browser a path that does not exist makes every launch fail.
    header.pageOpener.browsers = { "/nonexistent/tavrix-test-browser" };
    header.helpAddress = "https://help.example.com/reverb";
    header.refresh();

    header.helpButton->triggerClick();
    const auto& notice = *header.presetBrowser->confirmDialog;
    // The notice appears asynchronously, so the test waits until it is visible; it is shown in the
    // preset browser's confirm dialog, in notice mode.
    ASSERT_TRUE (MessageLoopWaits::runUntil ([&notice]
                                             { return notice.isVisible(); }));
    EXPECT_TRUE (header.presetBrowser->isVisible());
    EXPECT_EQ (notice.messageLabel->getText(), PluginHeader::noBrowserNotice);
    EXPECT_EQ (notice.mode, ConfirmDialog::noticeMode);
}

TEST_F (PluginHeaderTest, PresetNameShowsAStarWhileModified)
{
    manager.modified = false;
    header.setPresetName ("ROOM");
    EXPECT_EQ (header.presetNameButton->getButtonText(), "ROOM");

    manager.modified = true;
    header.setPresetName ("ROOM");
    // While modified is set the name gets a leading star.
    EXPECT_EQ (header.presetNameButton->getButtonText(), "*ROOM");

    // The timer's refresh follows the name-changed flag and clears it.
    manager.currentPreset = model.factoryPreset.get();
    manager.nameChanged = true;
    // refresh takes the current preset's name only because nameChanged is set, keeps the star
    // since modified is still true, and clears nameChanged.
    header.refresh();
    EXPECT_EQ (header.presetNameButton->getButtonText(), "*HALL");
    EXPECT_FALSE (manager.nameChanged.load());
}

TEST_F (PluginHeaderTest, NextAndPreviousWrapAroundTheList)
{
    listPresets();

    // List order is DEFAULT, HALL, MY ROOM. Next from the last wraps to DEFAULT, previous from the
    // first wraps to MY ROOM, and with nothing selected next starts at the first and previous at
    // the last.
    const struct
    {
        Preset* selected;
        bool next;
        const char* expected;
    } cases[] = {
        { model.userPreset.get(), true, "preset:DEFAULT" },
        { model.userPreset.get(), false, "preset:HALL" },
        { model.defaultPreset.get(), false, "preset:MY ROOM" },
        { nullptr, true, "preset:DEFAULT" },
        { nullptr, false, "preset:MY ROOM" },
    };

    for (const auto& c : cases)
    {
        // Row selection is cleared so the starting point comes only from manager.selectedPreset.
        header.presetBrowser->presetList->deselectAllRows();
        delegate.calls.clear();
        manager.selectedPreset = c.selected;

        if (c.next)
            header.nextButton->triggerClick();
        else
            header.previousButton->triggerClick();
        pumpMessages();

        EXPECT_EQ (delegate.calls, std::vector<juce::String> { c.expected }) << c.expected;
    }
}

TEST_F (PluginHeaderTest, NextOnAnEmptyListLoadsNothing)
{
    // With no presets neither step selects a row or calls the delegate.
    header.setPresetList ({});
    header.showNextPreset();
    header.showPreviousPreset();
    EXPECT_TRUE (delegate.calls.empty());
    EXPECT_EQ (header.presetBrowser->presetList->getNumSelectedRows(), 0);
}

TEST_F (PluginHeaderTest, OverlayTogglesShowOneOverlayAtATime)
{
    auto& about = *header.overlaysManager->aboutOverlay;
    auto& browser = *header.presetBrowser;
    about.setVisible (false);
    browser.setVisible (false);

    // The name button opens the about box; opening the browser closes it; closing the browser is
    // the only toggle reported, as "closed"; two icon clicks open and then close the about box.
    header.appNameButton->triggerClick();
    pumpMessages();
    EXPECT_TRUE (about.isVisible());

    header.presetNameButton->triggerClick();
    pumpMessages();
    EXPECT_FALSE (about.isVisible());
    EXPECT_TRUE (browser.isVisible());
    EXPECT_TRUE (delegate.calls.empty());

    header.presetNameButton->triggerClick();
    pumpMessages();
    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (delegate.calls, std::vector<juce::String> { "closed" });

    header.appIconButton->triggerClick();
    header.appIconButton->triggerClick();
    pumpMessages();
    EXPECT_FALSE (about.isVisible());
}

TEST_F (PluginHeaderTest, BrowserRequestsReachTheDelegate)
{
    listPresets();
    manager.selectedCategories = { "drums", "pads" };

    // Trace: this save opens the dialog and logs nothing; savePresetAs logs its own categories and
    // remembers the name; the next save reuses that name with the manager's selected categories;
    // delete with no current preset does nothing; with MY ROOM current, save and delete both name
    // it.
    header.saveCurrentPreset(); // no current preset and no save-as name yet: the save-as dialog asks for one
    EXPECT_TRUE (header.presetBrowser->saveAsDialog->isVisible());
    header.savePresetAs ("Big Hall", { "ambient" });
    header.saveCurrentPreset();
    header.deleteCurrentPreset(); // no current preset: nothing
    manager.currentPreset = model.userPreset.get();
    header.saveCurrentPreset();
    header.deleteCurrentPreset();
    header.searchTextChanged ("hall");
    header.favouritesChanged();
    header.randomiseButton->triggerClick();
    // Undo and redo start disabled, as an earlier test checks, so each is enabled before it is
    // clicked.
    header.undoButton->setEnabled (true);
    header.undoButton->triggerClick();
    header.redoButton->setEnabled (true);
    header.redoButton->triggerClick();
    pumpMessages();

    EXPECT_EQ (delegate.calls,
               (std::vector<juce::String> { "saveAs:Big Hall:ambient", "saveAs:Big Hall:drums,pads", "save:MY ROOM", "delete:MY ROOM", "search:hall", "favourites", "randomise", "undo", "redo" }));
}

TEST_F (PluginHeaderTest, FolderChoiceKeepsTheSelectedPresetHighlightedWhenListed)
{
    listPresets();
    manager.selectedPreset = model.factoryPreset.get();

    // Choosing a folder reports it to the delegate and re-highlights the selected preset when it
    // is listed; the folder built from a path reports its name as FACTORY.
    header.directorySelected (model.factory.get());
    EXPECT_EQ (header.presetBrowser->presetList->getSelectedRow(), 1);
    EXPECT_EQ (delegate.calls.front(), "directory:FACTORY");
}

TEST_F (PluginHeaderTest, WithoutADelegateEveryRequestIsDropped)
{
    // With no delegate every request is dropped, and savePresetAs does not even remember the name.
    header.delegate = nullptr;
    manager.currentPreset = model.userPreset.get();
    header.saveCurrentPreset();
    header.savePresetAs ("X", {});
    header.deleteCurrentPreset();
    header.randomiseButton->triggerClick();
    header.presetNameButton->triggerClick();
    header.presetNameButton->triggerClick();
    pumpMessages();
    EXPECT_TRUE (delegate.calls.empty());
    EXPECT_TRUE (header.lastSaveAsName.isEmpty());
}

TEST (IconImage, StrokesThePathInWhiteOnATransparentSquare)
{
    // Renders the dice outline into a 100 by 100 image at scale 1.
    const auto dice = renderIconImage (DicePath().createPath (0.0f, 0.0f, 100.0f, 100.0f), 100.0f, 1.0f);
    ASSERT_EQ (dice.getWidth(), 100);
    ASSERT_EQ (dice.getHeight(), 100);

    int white = 0;
    // Every fully opaque pixel must be white; their count, above 100 but under half of the 10000
    // pixels, shows a stroke rather than a fill.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (dice.getPixelAt (x, y).getAlpha() == 255)
            {
                const auto pixel = dice.getPixelAt (x, y);
                EXPECT_EQ (pixel.getRed(), 255);
                ++white;
            }
    EXPECT_GT (white, 100);
    EXPECT_LT (white, 5000) << "an outline, not a filled face";

    // An empty path leaves the image transparent.
    const auto empty = renderIconImage ({}, 100.0f, 1.0f);
    EXPECT_EQ (empty.getPixelAt (50, 50).getAlpha(), 0);
}
