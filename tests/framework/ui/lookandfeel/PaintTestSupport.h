#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Headless painting helpers: draw into a transparent ARGB image and read pixels back. */
namespace PaintTestSupport
{
inline juce::Image paintInto (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        paint (g);
    }
    return image;
}

inline juce::Image paintComponent (juce::Component& component)
{
    return paintInto (component.getWidth(), component.getHeight(), [&] (juce::Graphics& g)
                      { component.paintEntireComponent (g, true); });
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

/** Pixels whose colour is within `tolerance` per channel of `colour` (alpha included). */
inline int countPixelsNear (const juce::Image& image, juce::Colour colour, int tolerance = 8)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (std::abs (p.getRed() - colour.getRed()) <= tolerance && std::abs (p.getGreen() - colour.getGreen()) <= tolerance
                && std::abs (p.getBlue() - colour.getBlue()) <= tolerance && std::abs (p.getAlpha() - colour.getAlpha()) <= tolerance)
                ++count;
        }
    return count;
}

/** Pixels for which `predicate` holds. */
inline int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& predicate)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += predicate (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

/** Opaque enough and dark: black text antialiased on a bright fill. */
inline bool isDark (juce::Colour c) { return c.getAlpha() > 200 && c.getBrightness() < 0.6f; }
/** Opaque enough with a strong red channel: white or near-white strokes over the accent or nothing. */
inline bool isWhitish (juce::Colour c) { return c.getAlpha() > 120 && c.getRed() > 150 && c.getGreen() > 150; }

inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;
}
} // namespace PaintTestSupport

#define EXPECT_COLOUR_NEAR(actual, expected) \
    EXPECT_TRUE (PaintTestSupport::isNear ((actual), (expected))) << "actual " << (actual).toDisplayString (true) << ", expected " << juce::Colour (expected).toDisplayString (true)
