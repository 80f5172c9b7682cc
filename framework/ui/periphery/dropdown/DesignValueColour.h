#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <cstring>

/** The ARGB colour whose 32-bit pattern a design's float value carries (design
    value lists hold colours this way). Pure, allocation-free. */
inline juce::Colour colourFromDesignValue (float value) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    return juce::Colour ((juce::uint32) bits);
}
