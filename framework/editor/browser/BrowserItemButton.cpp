/*
 * Draws the browser row icon itself, based on the bound item's kind. A preset gets a star outline,
 * filled while it is a favourite. A directory gets its type's picture or outline. Fill and stroke
 * share one colour, which is white unless a preset's button is hovered or held down. A user-type
 * directory returns after its image, so it is never stroked.
 */
#include "BrowserItemButton.h"

#include "Preset.h"
#include "PresetDirectory.h"
#include "icons/IconPath.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"

namespace
{
/** The user folder's picture, scaled to the button; skipped when the clip misses the button. */
void drawUserFolderImage (juce::Graphics& g, const juce::Image& image, float width, float height)
{
    // The two scale factors are computed separately, so the image is stretched to the button's
    // exact size: a 64 × 64 image in a 20 × 16 button is scaled by 0.3125 and 0.25.
    if (! image.isValid() || ! g.clipRegionIntersects (juce::Rectangle<float> (width, height).getSmallestIntegerContainer()))
        return;

    g.drawImageTransformed (image,
                            juce::AffineTransform::scale (width / (float) image.getWidth(),
                                                          height / (float) image.getHeight()));
}
} // namespace

BrowserItemButton::BrowserItemButton() : juce::ToggleButton (juce::String()) {}

BrowserItemButton::~BrowserItemButton() = default;

void BrowserItemButton::paint (juce::Graphics& g)
{
    if (item == nullptr)
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    auto colour = juce::Colour (0xffffffff);
    juce::Path outline;

    if (item->isDirectory == 0)
    {
        // The isDirectory flag decides the concrete type, so this static cast and the one below
        // depend on that flag being set correctly.
        const auto& preset = static_cast<const Preset&> (*item);
        if (getState() != juce::Button::buttonNormal)
            colour = ColourRules::scaleChannels (colour, 0.8333333f);

        outline = StarPath().createPath (0.0f, 0.0f, width, height);
        if (preset.favourite)
        {
            g.setColour (colour);
            g.fillPath (outline);
        }
    }
    else
    {
        const auto& directory = static_cast<const PresetDirectory&> (*item);
        switch (directory.getType())
        {
            case PresetDirectoryType::user:
                drawUserFolderImage (g, directory.packImage, width, height);
                return;
            case PresetDirectoryType::favourites:
                outline = StarPath().createPath (0.0f, 0.0f, width, height);
                g.setColour (colour);
                g.fillPath (outline);
                break;
            case PresetDirectoryType::folder:
                outline = PresetPackPath().createPath (0.0f, 0.0f, width, height);
                break;
            default:
                // Other directory types draw nothing.
                return;
        }
    }

    // The stroke pass is skipped for an empty outline, or when no part of the button needs
    // repainting.
    if (outline.isEmpty() || g.getClipBounds().isEmpty())
        return;

    g.setColour (colour);
    g.strokePath (outline, juce::PathStrokeType (getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}
