/*
 * Draws the envelope as one closed path, filled with a faint colour and outlined in a darker shade
 * of it.
 */
#include "periphery/envelope/ADSRShape.h"

#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"

namespace
{
const juce::Colour shapeColour { 0xffeee2df };
} // namespace

juce::Path ADSRShape::makeShape (float a, float d, float s, float r, float w, float h)
{
    // Attack and decay each take up to a quarter of the width, sustain a fixed quarter, and
    // release a share r of the rest. With w 400, a 0.5, d 1, s 0.5 and r 1, the peak is at 50,
    // decay ends at 150, sustain holds at half height to 250, and release ends at 400.
    const auto quarter = 0.25f * w;
    const auto decayEnd = quarter * d + quarter * a;
    const auto sustainEnd = quarter + decayEnd;

    juce::Path p;
    p.startNewSubPath (0.0f, h);
    p.lineTo (quarter * a, 0.0f);
    p.lineTo (decayEnd, (1.0f - s) * h);
    p.lineTo (sustainEnd, (1.0f - s) * h);
    p.lineTo (sustainEnd + (w - sustainEnd) * r, h);
    p.closeSubPath();
    return p;
}

void ADSRShape::paint (juce::Graphics& g)
{
    const auto shape = makeShape (attack, decay, sustain, release, (float) getWidth(), (float) getHeight());

    g.setColour (shapeColour.withAlpha ((juce::uint8) 0x33));
    g.fillPath (shape);
    g.setColour (ColourRules::scaleChannels (shapeColour, 0.7692308f));
    g.strokePath (shape, juce::PathStrokeType (getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
