/*
 * Fills and lays out the pack panel for one folder at a time. setDirectory reads the folder's pack
 * info, picture and preset list, then sets the labels' texts and fonts. It shows the link button
 * only when the pack has an address, and a click goes through openPackPage to the launcher handed
 * in from outside. resized sizes everything from the panel's width and height. Both resized and
 * setDirectory set the fonts again, because the font choice depends on the height and on the
 * texts.
 */
#include "PresetPackInfoView.h"

#include "PresetDirectory.h"
#include "TruncatedBounds.h"
#include "icons/IconPath.h"
#include "metrics/FontForText.h"
#include "overlays/PanelColours.h"
#include "overlays/PanelFonts.h"

#include <algorithm>

PresetPackInfoView::PresetPackInfoView()
{
    imageView = std::make_unique<juce::ImageComponent>();
    imageView->setImagePlacement (juce::RectanglePlacement::centred);
    nameLabel = std::make_unique<juce::Label>();
    nameLabel->setJustificationType (juce::Justification::centred);
    // Long pack names may be squeezed down to a tenth of their width before they are cut.
    nameLabel->setMinimumHorizontalScale (0.1f);
    countLabel = std::make_unique<juce::Label>();
    countLabel->setJustificationType (juce::Justification::centred);
    countLabel->setColour (juce::Label::textColourId, PanelColours::accent);
    descriptionLabel = std::make_unique<juce::Label>();
    descriptionLabel->setJustificationType (juce::Justification::horizontallyJustified);
    linkButton = std::make_unique<juce::ImageButton>();

    const auto icon = createLinkIcon();
    const auto none = juce::Colour (0x00000000);
    // The same icon serves all three states: full opacity, 0.7 on hover and 0.4 when pressed, with
    // no overlay colour; a hit-test threshold of zero makes every pixel clickable.
    linkButton->setImages (true, true, true, icon, 1.0f, none, icon, 0.7f, none, icon, 0.4f, none, 0.0f);
    linkButton->setLookAndFeel (&presetButtonLookAndFeel);
    linkButton->onClick = [this]
    { openPackPage(); };

    addAndMakeVisible (*imageView);
    addAndMakeVisible (*nameLabel);
    addAndMakeVisible (*countLabel);
    addAndMakeVisible (*descriptionLabel);
    addAndMakeVisible (*linkButton);
}

PresetPackInfoView::~PresetPackInfoView()
{
    // presetButtonLookAndFeel is declared after linkButton and goes first, so the button drops its
    // pointer to it here.
    linkButton->setLookAndFeel (nullptr);
}

juce::Image PresetPackInfoView::createLinkIcon()
{
    // The image starts cleared, so the corners outside the rounded square stay transparent.
    juce::Image icon (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (icon);
    g.setColour (PanelColours::base.withAlpha ((juce::uint8) 0xe6));
    g.fillRoundedRectangle (0.0f, 0.0f, 40.0f, 40.0f, 8.0f);
    g.setColour (PanelColours::accent);
    // The path is scaled into the whole 40 × 40 square.
    g.strokePath (WebUrlPath().createPath (0.0f, 0.0f, 40.0f, 40.0f),
                  juce::PathStrokeType (20.0f / 7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    return icon;
}

void PresetPackInfoView::setDirectory (PresetDirectory* folder)
{
    if (folder == nullptr)
        return;

    // Points into the folder, so the folder must outlive this view or be replaced by the next
    // setDirectory.
    packInfo = &folder->packInfo;

    auto& presets = folder->presets;
    // This edits the folder's own list, and the count is taken after it: 12 entries with 2 nulls
    // show "10 presets".
    presets.erase (std::remove (presets.begin(), presets.end(), nullptr), presets.end());
    const auto count = presets.size();

    if (folder->packImage.isValid())
    {
        imageView->setVisible (true);
        imageView->setImage (folder->packImage);
    }
    else
    {
        imageView->setVisible (false);
    }

    nameLabel->setText (packInfo->name, juce::dontSendNotification);
    // An empty folder shows no count at all rather than "0 presets".
    countLabel->setText (count > 0 ? juce::String ((juce::uint64) count) + " presets" : juce::String(), juce::dontSendNotification);
    descriptionLabel->setText (packInfo->description, juce::dontSendNotification);
    setLabelFonts();

    // With no address the button is hidden, and webPage keeps the previous folder's address
    // unused.
    if (packInfo->webAddress.toString (false).isNotEmpty())
    {
        webPage = packInfo->webAddress;
        linkButton->setVisible (true);
    }
    else
    {
        linkButton->setVisible (false);
    }
}

void PresetPackInfoView::openPackPage()
{
    // The address comes from the pack's own files: only http(s) pages are opened.
    if (launchWebPage != nullptr && isWebPageAddress (webPage))
        launchWebPage (webPage);
}

void PresetPackInfoView::paint (juce::Graphics& g)
{
    g.setColour (PanelColours::base);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 0.015f * (float) getHeight());
}

void PresetPackInfoView::setLabelFonts()
{
    // l is 10% of the panel height; the name uses 90% of it and the count and description 60%.
    const auto l = 0.1f * (float) getHeight();
    nameLabel->setFont (fontForText (panelFont (0.9f * l), nameLabel->getText()));
    countLabel->setFont (panelFont (0.6f * l));
    descriptionLabel->setFont (fontForText (panelFont (0.6f * l), descriptionLabel->getText()));
}

void PresetPackInfoView::resized()
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto c = 0.05f * width;
    // Example: 300 × 570 gives c = 15, m = 15, innerW = 270, s = 91.8 and u ≈ 3.7, so the picture
    // is about 84 square at 18.7.
    const auto m = (float) (int) c;
    const auto innerW = (float) (int) (width - 2.0f * c);
    const auto innerH = (float) (int) (height - c - 1.0f);
    const auto s = 0.34f * innerW;
    const auto u = 0.04f * s;
    const auto l = 0.1f * height;

    setLabelFonts();

    // With those numbers the link is about 15.8 square at 86.6, over the picture's lower right
    // corner.
    const auto linkSide = 0.22f * s - 1.2f * u;
    const auto linkPosition = m + s - 0.22f * s;
    imageView->setBounds (truncatedBounds (m + u, m + u, s - 2.0f * u, s - 2.0f * u));
    linkButton->setBounds (truncatedBounds (linkPosition, linkPosition, linkSide, linkSide));
    nameLabel->setBounds (truncatedBounds (m + s, m, innerW - s, s));
    countLabel->setBounds (truncatedBounds (m + s, m + s - l, innerW - s, l));
    // The description fills the width below the picture and leaves 16% of the inner height free at
    // the bottom.
    descriptionLabel->setBounds (truncatedBounds (m, m + s, innerW, innerH - s - 0.1f * innerH - 0.06f * innerH));
}
