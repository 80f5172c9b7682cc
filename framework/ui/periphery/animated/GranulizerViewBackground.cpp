/*
 * Strokes a perspective floor grid lying at world height −4, and keeps the projected path until
 * resized clears it.
 */
#include "periphery/animated/GranulizerViewBackground.h"

#include "periphery/animated/GranularProjection.h"

void GranulizerViewBackground::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Points are projected against the current size, so the cached path is valid only until the
    // next resize.
    if (gridPath.isEmpty())
    {
        const auto line = [&] (float x0, float z0, float x1, float z1)
        {
            gridPath.startNewSubPath (projectGranularPoint (x0, -4.0f, z0, w, h));
            gridPath.lineTo (projectGranularPoint (x1, -4.0f, z1, w, h));
        };

        // Depth lines at x = −24..24, every 3, run from z 0.1 (just in front, and never 0) out to
        // z 14.
        for (int i = -8; i <= 8; ++i)
            line (3.0f * (float) i, 0.1f, 3.0f * (float) i, 14.0f);

        // Cross lines at z = 2..14, every 2, span x ±24, reaching the depth lines' outer ends.
        for (int i = 1; i <= 7; ++i)
            line (-24.0f, 2.0f * (float) i, 24.0f, 2.0f * (float) i);
    }

    g.setColour (juce::Colour (0xff00b8f8).darker (0.4f));
    g.strokePath (gridPath, juce::PathStrokeType (0.5f));
}
