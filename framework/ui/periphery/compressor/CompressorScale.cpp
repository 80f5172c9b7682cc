/*
 * Draws the parts both compressor windows share: the dashed unity diagonal, and the curve's
 * outlined area with its partial level fill.
 */
#include "periphery/compressor/CompressorScale.h"

#include "metrics/DesignMetrics.h"

void CompressorScale::drawDashedDiagonal (juce::Graphics& g, float width, float height, juce::Colour colour)
{
    juce::Path diagonal;
    diagonal.startNewSubPath (0.0f, height);
    diagonal.lineTo (width, 0.0f);

    // Dash and gap are each five stroke widths long.
    const float dash[] = { 5.0f * getStrokeWidth(), 5.0f * getStrokeWidth() };
    juce::Path dashes;
    // Cuts the diagonal into a path of separate dash segments, which is then stroked.
    juce::PathStrokeType (getHalfStrokeWidth()).createDashedStroke (dashes, diagonal, dash, 2);

    g.setColour (colour);
    g.strokePath (dashes, juce::PathStrokeType (getHalfStrokeWidth()));
}

void CompressorScale::paintCurveArea (juce::Graphics& g, juce::Path curve, juce::Rectangle<float> bounds, juce::Colour outline, juce::Colour fill, float fillFraction)
{
    // Closing through the bottom corners turns the open curve into the region below it, which then
    // serves as the clip.
    curve.lineTo (bounds.getBottomRight());
    curve.lineTo (bounds.getBottomLeft());
    curve.closeSubPath();

    g.setColour (outline);
    g.drawRect (bounds, getHalfStrokeWidth());

    // Restores the clip on return, so the caller's later drawing is not confined to the curve
    // area.
    juce::Graphics::ScopedSaveState clipped (g);
    g.reduceClipRegion (curve);

    if (fillFraction > 0.0f)
    {
        g.setColour (fill);
        g.fillRect (bounds.withWidth (bounds.getWidth() * fillFraction));
    }

    // Redrawn inside the clip so the border shows over the fill.
    g.setColour (outline);
    g.drawRect (bounds, getHalfStrokeWidth());
}
