/*
 * Paints the editor panels' buttons from each button's JUCE colour ids, so a panel's setColour
 * calls decide the look. Fonts are the app typeface scaled to the component height.
 */
#include "PresetButtonLookAndFeel.h"

#include "ColourRules.h"
#include "metrics/AppTypeface.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>

namespace
{
constexpr float highlightFactor = 0.9259259f;
constexpr float disabledOutlineFactor = 0.71428573f;

juce::Font appTypefaceAtHeight (float height)
{
    auto font = getAppTypeface();
    font.setHeight (height);
    return font;
}
} // namespace

PresetButtonLookAndFeel::~PresetButtonLookAndFeel() = default;

juce::Font PresetButtonLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return appTypefaceAtHeight (0.7f * (float) buttonHeight);
}

juce::Font PresetButtonLookAndFeel::getLabelFont (juce::Label& label)
{
    return appTypefaceAtHeight (0.8f * (float) label.getHeight());
}

void PresetButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    // Pressed uses buttonOnColourId. Hover lightens buttonColourId by highlightFactor, e.g.
    // channel 0 becomes 255 − 255×0.926 → 18.
    auto fill = button.findColour (juce::TextButton::buttonColourId);
    if (down)
        fill = button.findColour (juce::TextButton::buttonOnColourId);
    else if (highlighted)
        fill = ColourRules::towardsWhite (fill, highlightFactor);

    const auto bounds = button.getLocalBounds().toFloat();
    // Integer division rounds the corner down, e.g. height 30 gives 7.
    const auto corner = (float) (button.getHeight() / 4);
    g.setColour (fill);
    g.fillRoundedRectangle (bounds, corner);

    // isEnabled() is also false under a disabled parent.
    auto outline = button.findColour (juce::TextButton::textColourOnId);
    // A disabled button's outline is darkened by scaling its channels to 0.714.
    if (! button.isEnabled())
        outline = ColourRules::scaleChannels (outline, disabledOutlineFactor);

    g.setColour (outline);
    g.drawRoundedRectangle (bounds, corner, 2.0f);
}

void PresetButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    auto fill = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    if (highlighted)
        fill = ColourRules::towardsWhite (fill, highlightFactor);

    // The pill is inset 2 px left and right and 1 px top and bottom, clamped at zero so a tiny
    // button gives an empty pill.
    const juce::Rectangle<int> pill (2, 1, std::max (0, button.getWidth() - 4), std::max (0, button.getHeight() - 2));
    const auto corner = (float) (pill.getHeight() / 2);
    g.setColour (fill);
    g.fillRoundedRectangle (pill.toFloat(), corner);

    const auto outline = button.findColour (juce::TextButton::textColourOffId);
    // Only a fully transparent black textColourOffId suppresses the outline. Its thickness is 4 %
    // of the pill height.
    if (outline != juce::Colour (0x00000000))
    {
        g.setColour (outline);
        g.drawRoundedRectangle (pill.toFloat(), corner, 0.04f * (float) pill.getHeight());
    }

    auto font = getAppFont();
    // The app font is only ever shrunk, to 0.6 × the pill height, and the text is always white.
    font.setHeight (std::min (font.getHeight(), 0.6f * (float) pill.getHeight()));
    g.setFont (font);
    g.setColour (juce::Colour (0xffffffff));
    g.drawFittedText (button.getButtonText(), pill, juce::Justification::centred, 2, 0.0f);
}
