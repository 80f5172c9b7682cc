/*
 * Strokes an icon path into a transparent square bitmap that image buttons can show.
 */
#include "header/IconImage.h"

juce::Image renderIconImage (const juce::Path& path, float size, float strokeFactor)
{
    const auto side = (int) size;
    // Below one pixel the result is an empty, invalid image.
    if (side <= 0)
        return {};

    juce::Image image (juce::Image::ARGB, side, side, true);

    if (! path.isEmpty())
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        // The stroke width scales with size: at 100 with factor 1.5 it is 100 / 30 × 1.5 = 5
        // pixels.
        g.strokePath (path,
                      juce::PathStrokeType (size / 30.0f * strokeFactor, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    return image;
}
