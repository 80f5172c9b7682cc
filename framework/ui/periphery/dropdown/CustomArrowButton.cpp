/*
 * Draws a right-pointing unit triangle, rotated once at construction, scaled into a square inset 5
 * pixels from the left and centred vertically, over a black shadow.
 */
#include "periphery/dropdown/CustomArrowButton.h"

CustomArrowButton::CustomArrowButton (const juce::String& name, float direction, juce::Colour arrowColour)
    : juce::ArrowButton (name, direction, arrowColour),
      colour (arrowColour)
{
    shape.addTriangle (0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f);
    // The direction is a fraction of a full turn about the square's centre: 0.5 gives a half turn,
    // pointing left.
    shape.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::twoPi * direction, 0.5f, 0.5f));
}

void CustomArrowButton::paintButton (juce::Graphics& g, bool /*shouldDrawButtonAsHighlighted*/, bool shouldDrawButtonAsDown)
{
    const auto side = (float) getWidth() - 10.0f;

    // Narrower than the shadow's padding: there is no square to fit the arrow into.
    if (side <= 0.0f)
        return;

    // Pressed, the arrow shifts one pixel and its shadow shrinks from radius 4 to 2.
    const auto offset = shouldDrawButtonAsDown ? 1.0f : 0.0f;
    const juce::Rectangle<float> square (5.0f + offset, ((float) getHeight() - side) / 2.0f + offset, side, side);

    auto arrow = shape;
    arrow.applyTransform (arrow.getTransformToScaleToFit (square, false));

    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x4c), shouldDrawButtonAsDown ? 2 : 4, {}).drawForPath (g, arrow);

    g.setColour (colour);
    g.fillPath (arrow);
}
