/*
 * Tests for the editor's overlays: how the backdrop alpha is derived from an opacity, when a mouse
 * press hides an overlay, and the about box's layout and logo choice. They also check the
 * manager's list of switchable overlays and which addresses count as web pages. Components are
 * built directly and read through their public members, with no message loop.
 */
#include "../browser/BrowserTestSupport.h"
#include "SyntheticMouseEvents.h"
#include "overlays/OverlaysManager.h"
#include "overlays/WebPageLauncher.h"

namespace
{
using OverlaysTest = EditorTest;

// The synthetic event is relative to the given component, so the position is in that overlay's own
// coordinates.
juce::MouseEvent pressAt (juce::Component& component, juce::Point<float> position)
{
    return makeMouseEvent (component, position);
}

// A small, valid SVG document that the about box can use as its icon.
std::unique_ptr<juce::XmlElement> makeIcon()
{
    return juce::parseXML (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 400">)"
                           R"(<circle cx="200" cy="200" r="150" fill="#00b8f8"/></svg>)");
}
} // namespace

TEST_F (OverlaysTest, BackdropAlphaRoundsTheOpacityAndClampsItsEnds)
{
    // 0.85 × 255 = 216.75, rounded to 217; values below 0 give 0 and values above 1 give 255.
    EXPECT_EQ (Overlay::backdropAlpha (0.85f), 217);
    EXPECT_EQ (Overlay::backdropAlpha (0.0f), 0);
    EXPECT_EQ (Overlay::backdropAlpha (-1.0f), 0);
    EXPECT_EQ (Overlay::backdropAlpha (1.5f), 255);

    AboutOverlay about (nullptr, {});
    about.setBounds (0, 0, 100, 60);
    // The expected colour's alpha byte 0xd9 is 217, the value the first check gives for 0.85, so
    // the default backdrop is painted at that alpha.
    EXPECT_TRUE (nearColour (render (about).getPixelAt (50, 40), juce::Colour (0xd91d1d1d)));
}

TEST_F (OverlaysTest, APressJustOutsideTheRightOrBottomEdgeHidesTheOverlay)
{
    Overlay overlay;
    overlay.setBounds (0, 0, 100, 100);
    overlay.contentBounds = { 10, 10, 50, 50 };

    // contentBounds covers x and y from 10 to 59: presses at 10 and 59 are inside and keep the
    // overlay; 60 is one pixel past the right or bottom edge and 9 one pixel before the left, so
    // those hide it.
    for (auto [x, y, staysVisible] : { std::tuple { 10, 10, true }, { 59, 59, true }, { 60, 30, false }, { 30, 60, false }, { 9, 30, false } })
    {
        overlay.setVisible (true);
        overlay.mouseDown (pressAt (overlay, { (float) x, (float) y }));
        EXPECT_EQ (overlay.isVisible(), staysVisible) << x << ", " << y;
    }
}

TEST_F (OverlaysTest, AboutBoxLayoutInAReferenceSizeEditor)
{
    const auto icon = makeIcon();
    AboutOverlay about (icon.get(), {});
    // The y offset of 32 moves only the overlay itself; the children below are placed relative to
    // it, so their rectangles start at 0.
    about.setBounds (0, 32, 692, 298);

    EXPECT_EQ (about.link->getBounds(), juce::Rectangle<int> (0, 271, 692, 33));
    EXPECT_EQ (about.panel->getBounds(), juce::Rectangle<int> (0, 0, 692, 149));
    // The 53-pixel icon is centred in the 692-pixel width: (692 − 53) / 2 = 319.5, truncated to
    // 319.
    EXPECT_EQ (about.iconButton->getBounds(), juce::Rectangle<int> (319, 0, 53, 53));
    EXPECT_EQ (about.nameLabel->getBounds(), juce::Rectangle<int> (0, 53, 692, 37));
    EXPECT_EQ (about.versionLabel->getBounds(), juce::Rectangle<int> (0, 82, 692, 18));
    EXPECT_EQ (about.contentBounds, juce::Rectangle<int> (0, 0, 692, 298));

    EXPECT_EQ (about.nameLabel->getText(), "TAVRIX Reverb");
    EXPECT_TRUE (about.versionLabel->getText().endsWith ("1.7.0"));
    // The font heights scale with the overlay height: 0.55 × 0.18 × 298 ≈ 29.50 for the name and
    // 0.4 × 0.18 × 298 ≈ 21.46 for the version.
    EXPECT_NEAR (about.nameLabel->getFont().getHeight(), 0.55f * 0.18f * 298.0f, 0.01f);
    EXPECT_NEAR (about.versionLabel->getFont().getHeight(), 0.4f * 0.18f * 298.0f, 0.01f);
}

TEST_F (OverlaysTest, TheLogoIsTheIconWhenThereIsOneAndTheAboutImageOtherwise)
{
    const auto icon = makeIcon();
    AboutOverlay withIcon (icon.get(), {});
    EXPECT_NE (withIcon.iconDrawable, nullptr);
    EXPECT_EQ (withIcon.iconButton->getParentComponent(), withIcon.panel.get());
    // When an icon is given, the image view is never added to the panel.
    EXPECT_EQ (withIcon.imageView->getParentComponent(), nullptr);

    juce::Image picture (juce::Image::ARGB, 10, 10, true);
    AboutOverlay withImage (nullptr, picture);
    EXPECT_EQ (withImage.imageView->getParentComponent(), withImage.panel.get());
    EXPECT_EQ (withImage.imageView->getImage(), picture);

    // A document that is not an SVG leaves the button empty rather than failing.
    juce::XmlElement notSvg ("html");
    AboutOverlay broken (&notSvg, {});
    EXPECT_EQ (broken.iconDrawable, nullptr);
    // The button is added to the panel even when no drawable could be made from the document.
    EXPECT_EQ (broken.iconButton->getParentComponent(), broken.panel.get());
}

TEST_F (OverlaysTest, TheManagerListsTheAboutBoxThenTheBrowserAndWiresTheDelegate)
{
    RecordingBrowserDelegate delegate;
    OverlaysManager manager (&delegate, nullptr, {}, false, { "ambient" });

    // The about box is at index 0 and the preset browser at index 1.
    ASSERT_EQ (manager.switchableOverlays.size(), 2u);
    EXPECT_EQ (manager.switchableOverlays[0], manager.aboutOverlay.get());
    EXPECT_EQ (manager.switchableOverlays[1], manager.presetBrowser.get());
    EXPECT_EQ (manager.presetBrowser->delegate, &delegate);
    EXPECT_EQ (manager.presetBrowser->categories, (std::vector<juce::String> { "ambient" }));
    EXPECT_FALSE (manager.aboutOverlay->isVisible());
    EXPECT_FALSE (manager.presetBrowser->isVisible());
    // The browser starts at opacity 0.85, the value checked in the first test.
    EXPECT_FLOAT_EQ (manager.presetBrowser->opacity, 0.85f);
}

TEST_F (OverlaysTest, OnlyWebAddressesAreOpened)
{
    EXPECT_TRUE (isWebPageAddress (juce::URL (makerSiteAddress)));
    // The scheme is matched regardless of case.
    EXPECT_TRUE (isWebPageAddress (juce::URL ("HTTP://example.com/a")));
    for (auto* address : { "file:///etc/passwd", "javascript:alert(1)", "C:\\Windows\\notepad.exe", "", "ftp://example.com" })
        EXPECT_FALSE (isWebPageAddress (juce::URL (address))) << address;
}
