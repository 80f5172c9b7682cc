/*
 * Builds and strokes the axis-aligned background grid of the waveshaper windows; the windows cache
 * the path and clear it on resize so that it is rebuilt.
 */
#include "periphery/waveshaper/GridLines.h"

#include "metrics/DesignMetrics.h"

// Segments have zero width; only the stroke gives them thickness.
juce::Path makeGridLines (std::initializer_list<float> xs, std::initializer_list<float> ys, float w, float h)
{
    juce::Path grid;

    for (auto x : xs)
        grid.addLineSegment ({ x, 0.0f, x, h }, 0.0f);

    for (auto y : ys)
        grid.addLineSegment ({ 0.0f, y, w, y }, 0.0f);

    return grid;
}

void strokeGridLines (juce::Graphics& g, const juce::Path& grid)
{
    g.setColour (juce::Colour (0xff808080));
    g.strokePath (grid, juce::PathStrokeType (getHalfStrokeWidth()));
}
