#include "EditorTestFixture.h"

#include "PresetManager.h"
#include "ReverbEditor.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

namespace
{
/** The folder list's row for a directory, as the browser builds it, painted at the reference row height. */
juce::Image paintFolderRow (PresetBrowser& browser, PresetDirectory* directory)
{
    const auto row = browser.directoryModel->indexOf (directory);
    EXPECT_GE (row, 0) << directory->name;

    std::unique_ptr<juce::Component> item (browser.directoryModel->refreshComponentForRow (row, false, nullptr));
    item->setBounds (0, 0, 200, 26);

    juce::Image image (juce::Image::ARGB, 200, 26, true);
    juce::Graphics g (image);
    item->paintEntireComponent (g, false);
    return image;
}

/** The largest alpha inside the emblem's square (1, 1, 24, 24). */
int emblemCoverage (const juce::Image& row)
{
    int most = 0;
    for (int y = 1; y < 25; ++y)
        for (int x = 1; x < 25; ++x)
            most = std::max (most, (int) row.getPixelAt (x, y).getAlpha());
    return most;
}
} // namespace

using BrowserFolderEmblemTest = EditorFixture;

TEST_F (BrowserFolderEmblemTest, TheUserFolderShowsItsPictureAndAllShowsNone)
{
    ReverbEditor editor (*processor);
    editor.timerCallback();
    auto& browser = *editor.header->presetBrowser;
    auto& manager = processor->getPresetManager();

    // The picture: a white head ring over a shoulder line, drawn into the 24-pixel emblem at (1, 1).
    const auto user = paintFolderRow (browser, manager.userDirectory);
    const auto ringTop = user.getPixelAt (13, 6);
    EXPECT_GT (ringTop.getAlpha(), 0x80);
    EXPECT_GT (ringTop.getBrightness(), 0.9f) << "white, as the other emblems";
    EXPECT_LT (user.getPixelAt (13, 9).getAlpha(), 0x20) << "inside the head ring";
    EXPECT_GT (user.getPixelAt (13, 19).getAlpha(), 0x40) << "the shoulders' base line";

    const auto all = paintFolderRow (browser, manager.directories.front());
    ASSERT_EQ (manager.directories.front()->name, "ALL");
    EXPECT_EQ (emblemCoverage (all), 0) << "\"ALL\" has no emblem";
}
