#pragma once

#include "lookandfeel/ColourRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Colours of the editor's panels: overlays, the preset browser and its dialogs. */
namespace PanelColours
{
inline const juce::Colour base { 0xff1d1d1d };
inline const juce::Colour accent { 0xff00b8f8 };
inline const juce::Colour grey { 0xff808080 };
inline const juce::Colour red { 0xffff6759 };
inline const juce::Colour white { 0xffffffff };

/** The base with each of red, green and blue moved towards white: trunc (255 − (255 − c) / 1.04). 0xff252525. */
inline juce::Colour lightenedBase() noexcept { return ColourRules::towardsWhite (base, 1.0f / 1.04f); }

/** The base moved further towards white: trunc (255 − (255 − c) / 1.08). 0xff2d2d2d. */
inline juce::Colour lighterBase() noexcept { return ColourRules::towardsWhite (base, 1.0f / 1.08f); }

/** The accent with red, green and blue each divided by 3 and truncated: 0xff003d52. */
inline juce::Colour darkAccent() noexcept
{
    return juce::Colour ((juce::uint8) (accent.getRed() / 3), (juce::uint8) (accent.getGreen() / 3), (juce::uint8) (accent.getBlue() / 3), accent.getAlpha());
}

/** The panels' text-button colours: the lightened base, the base while on, and the given text-on
    colour, which the preset-button look-and-feel draws as the outline. */
inline void setButtonColours (juce::Button& button, juce::Colour textOnColour)
{
    button.setColour (juce::TextButton::buttonColourId, lightenedBase());
    button.setColour (juce::TextButton::buttonOnColourId, base);
    button.setColour (juce::TextButton::textColourOnId, textOnColour);
}
} // namespace PanelColours
