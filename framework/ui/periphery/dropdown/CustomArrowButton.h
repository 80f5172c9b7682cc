#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A triangular arrow button with a soft shadow that moves one pixel right
    and down while pressed. Direction 0 points right, 0.5 left (fractions of
    a full turn). The owner changes `colour` and repaints. Message thread only.
*/
class CustomArrowButton : public juce::ArrowButton
{
public:
    CustomArrowButton (const juce::String& name, float direction, juce::Colour arrowColour);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The unit triangle, rotated to the button's direction. */
    juce::Path shape;
    juce::Colour colour;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomArrowButton)
};
