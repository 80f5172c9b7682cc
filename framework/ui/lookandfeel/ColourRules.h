#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/** Colour rules shared by the controls and panels. All are pure and allocation-free. */
namespace ColourRules
{
/** Alpha of dimmed drawing. */
constexpr std::uint8_t dimmedAlpha = 0x66;

/** Moves red, green and blue towards white: (int) (255 − (255 − c) × k);
        k = 1 keeps the colour, k = 0 gives white. Alpha unchanged. */
inline juce::Colour towardsWhite (juce::Colour c, float k) noexcept
{
    const auto channel = [k] (std::uint8_t v)
    { return (std::uint8_t) (int) (255.0f - (float) (255 - v) * k); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

/** Red, green and blue each times k, truncated. Alpha unchanged. */
inline juce::Colour scaleChannels (juce::Colour c, float k) noexcept
{
    const auto channel = [k] (std::uint8_t v)
    { return (std::uint8_t) (int) ((float) v * k); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

/** Red, green and blue halved, truncated. Alpha unchanged. */
inline juce::Colour halveChannels (juce::Colour c) noexcept
{
    return juce::Colour ((std::uint8_t) (c.getRed() / 2), (std::uint8_t) (c.getGreen() / 2), (std::uint8_t) (c.getBlue() / 2), c.getAlpha());
}

/** The colour at alpha 0x66 when dimmed, else unchanged. */
inline juce::Colour dimmedIf (juce::Colour c, bool dimmed) noexcept
{
    return dimmed ? c.withAlpha (dimmedAlpha) : c;
}
} // namespace ColourRules
