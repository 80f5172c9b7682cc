#pragma once

#include "overlays/Overlay.h"
#include "overlays/WebPageLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The about box: the app icon (or, without one, the design's about image),
    the product name, the version and a link to the maker's web site, over a
    backdrop at opacity 0.85. Its content is its whole area, so a press inside
    never hides it; the header's toggle shows and hides it. Message thread only.
*/
class AboutOverlay : public Overlay
{
public:
    /** @param appIcon     the app icon's SVG document, or null; not kept
      @param aboutImage  shown when there is no app icon (may be a null image) */
    AboutOverlay (const juce::XmlElement* appIcon, juce::Image aboutImage);
    ~AboutOverlay() override;

    void resized() override;

    /** Shown before the version number. */
    static constexpr const char* versionPrefix = "Version ";

    std::unique_ptr<juce::Component> panel;
    /** Null without an icon, or when the icon document is not an SVG. */
    std::unique_ptr<juce::Drawable> iconDrawable;
    std::unique_ptr<juce::DrawableButton> iconButton;
    std::unique_ptr<juce::ImageComponent> imageView;
    std::unique_ptr<juce::Label> nameLabel;
    std::unique_ptr<juce::Label> versionLabel;
    /** Shows the maker's site as a link; a click opens it through launchWebPage. */
    std::unique_ptr<juce::HyperlinkButton> link;
    /** How the link opens the maker's site; empty: it opens nothing. The header hands its own
        launcher down. */
    WebPageLauncher launchWebPage;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
