/*
 * Gives overlays their shared behaviour: hiding on a press outside contentBounds or on Escape,
 * taking the keyboard focus while shown, and painting a rounded backdrop whose alpha comes from
 * opacity.
 */
#include "Overlay.h"

#include "PanelColours.h"

#include <cmath>

void Overlay::mouseDown (const juce::MouseEvent& event)
{
    // Presses on children arrive here only when they let them through; take the
    // position in the overlay's own coordinates either way.
    const auto position = event.getEventRelativeTo (this).getPosition();
    if (position.x < contentBounds.getX() || position.y < contentBounds.getY()
        || position.x >= contentBounds.getRight() || position.y >= contentBounds.getBottom())
        setVisible (false);
}

void Overlay::paint (juce::Graphics& g)
{
    g.setColour (PanelColours::base.withAlpha (backdropAlpha (opacity)));
    g.fillRoundedRectangle (contentBounds.toFloat(), 0.015f * (float) contentBounds.getHeight());
}

void Overlay::resized()
{
    contentBounds = getLocalBounds();
}

void Overlay::visibilityChanged()
{
    setWantsKeyboardFocus (isVisible());

    // isShowing also needs every parent to be visible, so focus is grabbed only when the overlay
    // can really be seen.
    if (isShowing())
        grabKeyboardFocus();
}

bool Overlay::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    setVisible (false);
    return true;
}

juce::uint8 Overlay::backdropAlpha (float opacityValue) noexcept
{
    if (opacityValue <= 0.0f)
        return 0;
    if (opacityValue >= 1.0f)
        return 255;
    // Example: opacity 0.85 gives 216.75, rounded to 217.
    return (juce::uint8) juce::roundToInt (opacityValue * 255.0f);
}
