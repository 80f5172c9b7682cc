/*
 * Checks PresetPackInfoView, which shows a folder's pack name, preset count, description, picture
 * and web link. setDirectory reads the folder's pack info and preset list, writes the labels, and
 * shows or hides the image and the link, while the layout depends only on the view's size. The
 * fixture replaces launchWebPage with a recorder so link clicks can be checked without opening
 * anything.
 */
#include "browser/PresetPackInfoView.h"
#include "BrowserTestSupport.h"
#include "metrics/AppTypeface.h"

namespace
{
class PresetPackInfoViewTest : public EditorTest
{
protected:
    PresetPackInfoViewTest()
    {
        // Records the address as text and reports success, so no real browser is launched.
        view.launchWebPage = [this] (const juce::URL& address)
        {
            opened.push_back (address.toString (false));
            return true;
        };
        view.setBounds (0, 0, 200, 290);
    }

    PresetModelFixture presets;
    PresetPackInfoView view;
    std::vector<juce::String> opened;
};
} // namespace

TEST_F (PresetPackInfoViewTest, CountsPresetsWithoutASingularAndLeavesAnEmptyFolderBlank)
{
    presets.factory->packInfo.name = "DEEP SPACE";
    presets.factory->packInfo.description = "Long tails.";
    view.setDirectory (presets.factory.get());
    EXPECT_EQ (view.nameLabel->getText(), "DEEP SPACE");
    // The count has no singular form, and the empty favourites folder gets a blank count instead
    // of "0 presets".
    EXPECT_EQ (view.countLabel->getText(), "1 presets");
    EXPECT_EQ (view.descriptionLabel->getText(), "Long tails.");
    // The view points at the folder's own pack info rather than holding a copy.
    EXPECT_EQ (view.packInfo, &presets.factory->packInfo);

    view.setDirectory (presets.favourites.get());
    EXPECT_EQ (view.countLabel->getText(), "");
}

TEST_F (PresetPackInfoViewTest, NullEntriesAreDroppedFromTheFolderBeforeCounting)
{
    // Null entries at both ends must be removed from the folder's vector itself before counting,
    // as the next check shows.
    presets.factory->presets.insert (presets.factory->presets.begin(), nullptr);
    presets.factory->presets.push_back (nullptr);

    view.setDirectory (presets.factory.get());

    EXPECT_EQ (presets.factory->presets, (std::vector<Preset*> { presets.factoryPreset.get() }));
    EXPECT_EQ (view.countLabel->getText(), "1 presets");
}

TEST_F (PresetPackInfoViewTest, AFolderWithoutAPictureHidesTheImageAndKeepsTheLabelsInPlace)
{
    presets.user->packImage = juce::Image (juce::Image::ARGB, 8, 8, true);
    view.setDirectory (presets.user.get());
    EXPECT_TRUE (view.imageView->isVisible());
    const auto nameBounds = view.nameLabel->getBounds();

    view.setDirectory (presets.factory.get());
    EXPECT_FALSE (view.imageView->isVisible());
    // Hiding the image leaves the labels where they were while the image was shown.
    EXPECT_EQ (view.nameLabel->getBounds(), nameBounds);
}

TEST_F (PresetPackInfoViewTest, TheLinkFollowsTheFolderAndOpensOnlyWebPages)
{
    presets.factory->packInfo.webAddress = juce::URL ("https://example.com/deep-space");
    // A file URL stands for any link that is not an http or https page.
    presets.user->packInfo.webAddress = juce::URL ("file:///etc/passwd");

    view.setDirectory (presets.favourites.get());
    // A folder without a web address gets no link button.
    EXPECT_FALSE (view.linkButton->isVisible());

    view.setDirectory (presets.factory.get());
    ASSERT_TRUE (view.linkButton->isVisible());
    view.linkButton->triggerClick();
    pumpMessages();
    EXPECT_EQ (opened, (std::vector<juce::String> { "https://example.com/deep-space" }));

    // A pack that names anything but an http(s) page gets a button that opens nothing.
    view.setDirectory (presets.user.get());
    view.linkButton->triggerClick();
    pumpMessages();
    EXPECT_EQ (opened.size(), 1u);
}

TEST_F (PresetPackInfoViewTest, LayoutPutsTheImageTopLeftWithTheLinkOverItsCorner)
{
    // W 200: c = 10, innerW = 180, s = 61.2, u = 2.448, l = 29.
    EXPECT_EQ (view.imageView->getBounds(), juce::Rectangle<int> (12, 12, 56, 56));
    // The 10 × 10 link sits inside the image's bottom-right corner: 57 + 10 = 67, within 12 + 56 =
    // 68.
    EXPECT_EQ (view.linkButton->getBounds(), juce::Rectangle<int> (57, 57, 10, 10));
    // The name and count labels share x 71 and end at 189, while the description takes the full
    // inner width of 180 below the image row.
    EXPECT_EQ (view.nameLabel->getBounds(), juce::Rectangle<int> (71, 10, 118, 61));
    EXPECT_EQ (view.countLabel->getBounds(), juce::Rectangle<int> (71, 42, 118, 29));
    EXPECT_EQ (view.descriptionLabel->getBounds(), juce::Rectangle<int> (10, 71, 180, 173));
}

TEST_F (PresetPackInfoViewTest, TheLinkIconIsADarkSquareWithAnAccentOutline)
{
    const auto icon = PresetPackInfoView::createLinkIcon();
    EXPECT_EQ (icon.getWidth(), 40);
    // One sample lies in the dark fill and one on the outline; the outline check allows a
    // tolerance of 40.
    EXPECT_TRUE (nearColour (icon.getPixelAt (20, 30), juce::Colour (0xe61d1d1d)));
    EXPECT_TRUE (nearColour (icon.getPixelAt (6, 20), juce::Colour (0xff00b8f8), 40));
    EXPECT_EQ (icon.getPixelAt (0, 0).getAlpha() < 0xe6, true); // rounded corner
}

TEST_F (PresetPackInfoViewTest, APackNamedInAScriptTheAppTypefaceLacksTakesASystemTypefaceAndBack)
{
    const auto appTypeface = getAppTypeface().getTypefacePtr().get();
    const auto nameHeight = view.nameLabel->getFont().getHeight();

    presets.factory->packInfo.name = juce::String::fromUTF8 ("ΣΟΦΌΣ");
    presets.factory->packInfo.description = juce::String::fromUTF8 ("Ωμέγα");
    view.setDirectory (presets.factory.get());
    // A Greek name and description switch both labels to a typeface other than the app's, and the
    // name keeps its height.
    EXPECT_NE (view.nameLabel->getFont().getTypefacePtr().get(), appTypeface);
    EXPECT_NE (view.descriptionLabel->getFont().getTypefacePtr().get(), appTypeface);
    EXPECT_EQ (view.nameLabel->getFont().getHeight(), nameHeight);

    presets.user->packInfo.name = "DEEP SPACE";
    view.setDirectory (presets.user.get());
    // A name the app typeface can render switches both labels back to it.
    EXPECT_EQ (view.nameLabel->getFont().getTypefacePtr().get(), appTypeface);
    EXPECT_EQ (view.descriptionLabel->getFont().getTypefacePtr().get(), appTypeface);
}
