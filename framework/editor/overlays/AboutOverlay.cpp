/*
 * Builds the about box: a logo (an SVG icon button or, without an icon, the about image), the
 * product name and version in an upper panel, and a link whose click goes through launchWebPage.
 * The constructor creates and colours every part once; resized sizes them all from the overlay's
 * height, so they scale with it.
 */
#include "AboutOverlay.h"

#include "PanelColours.h"
#include "PanelFonts.h"
#include "lookandfeel/AppNameButtonLookAndFeel.h"

namespace
{
// Skips setting a font the label already has, since resized runs on every size change.
void setFontIfChanged (juce::Label& label, const juce::Font& font)
{
    if (label.getFont() != font)
        label.setFont (font);
}
} // namespace

AboutOverlay::AboutOverlay (const juce::XmlElement* appIcon, juce::Image aboutImage)
{
    opacity = 0.85f;

    panel = std::make_unique<juce::Component>();
    iconButton = std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageStretched);
    imageView = std::make_unique<juce::ImageComponent>();
    imageView->setImagePlacement (juce::RectanglePlacement::centred);
    nameLabel = std::make_unique<juce::Label>();
    versionLabel = std::make_unique<juce::Label>();
    // Without an address of its own: the button would hand it to JUCE's launcher, not ours.
    link = std::make_unique<juce::HyperlinkButton> ("www.tavrix.com", juce::URL());
    link->onClick = [this]
    {
        if (launchWebPage != nullptr)
            launchWebPage (juce::URL (makerSiteAddress));
    };

    // Both logo components are created and sized, but only the chosen one becomes a child of the
    // panel.
    juce::Component* logo = nullptr;
    if (appIcon != nullptr)
    {
        // A document that is not an SVG gives no drawable; the button then shows nothing.
        iconDrawable = juce::Drawable::createFromSVG (*appIcon);
        iconButton->setImages (iconDrawable.get());
        logo = iconButton.get();
    }
    else
    {
        imageView->setImage (aboutImage);
        logo = imageView.get();
    }

    panel->addAndMakeVisible (logo);
    addAndMakeVisible (*panel);
    panel->addAndMakeVisible (*nameLabel);
    panel->addAndMakeVisible (*versionLabel);
    addAndMakeVisible (*link);

    versionLabel->setColour (juce::Label::textColourId, PanelColours::accent);
    versionLabel->setText (juce::String (versionPrefix) + AppNameButtonLookAndFeel::productVersion, juce::dontSendNotification);
    versionLabel->setJustificationType (juce::Justification::centred);

    link->setColour (juce::HyperlinkButton::textColourId, PanelColours::accent);
    link->setJustificationType (juce::Justification::centred);

    nameLabel->setColour (juce::Label::textColourId, PanelColours::white);
    nameLabel->setText (AppNameButtonLookAndFeel::productName, juce::dontSendNotification);
    nameLabel->setJustificationType (juce::Justification::centred);
}

AboutOverlay::~AboutOverlay() = default;

void AboutOverlay::resized()
{
    contentBounds = getLocalBounds();
    const auto width = contentBounds.getWidth();
    const auto height = contentBounds.getHeight();
    const auto x0 = contentBounds.getX();
    const auto y0 = contentBounds.getY();

    // The link is one ninth of the height tall, its top 0.8 of that height above the bottom edge:
    // height 450 gives a 50-pixel link at y 410.
    link->setBounds (x0, (int) ((float) height - (float) (height / 9) * 0.8f), width, height / 9);
    panel->setBounds (x0, y0, width, height / 2);

    const auto v = 0.18f * (float) getHeight();
    const auto side = (int) v;
    // The logo is a square of 0.18 times the height, centred in the panel: height 500 and panel
    // width 400 give side 90 at x 155.
    const juce::Rectangle<int> logoBounds ((int) ((float) (panel->getWidth() / 2) - 0.5f * v), 0, side, side);
    imageView->setBounds (logoBounds);
    iconButton->setBounds (logoBounds);

    nameLabel->setBounds (0, imageView->getBottom(), width, height / 8);
    // The version row starts 8 pixels above the name row's bottom; the name and version fonts are
    // 0.55 and 0.4 of the logo side.
    versionLabel->setBounds (0, nameLabel->getBottom() - 8, width, height / 16);

    const auto lightFont = panelFont (0.4f * v);
    setFontIfChanged (*versionLabel, lightFont);
    link->setFont (lightFont, true, juce::Justification::horizontallyCentred);
    setFontIfChanged (*nameLabel, panelBoldFont (0.55f * v));
}
