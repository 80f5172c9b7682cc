/*
 * Paints read-head lines across the full height, and dots placed in horizontal lanes, each white
 * at its own clamped alpha.
 */
#include "periphery/sample/SampleReadHeadsView.h"

#include "metrics/DesignMetrics.h"

#include <cmath>

namespace
{
juce::Colour whiteAt (float alpha)
{
    return juce::Colours::white.withAlpha ((juce::uint8) std::lround (juce::jlimit (0.0f, 1.0f, alpha) * 255.0f));
}
} // namespace

SampleReadHeadsView::SampleReadHeadsView()
{
    setInterceptsMouseClicks (false, false);
}

void SampleReadHeadsView::paint (juce::Graphics& g)
{
    const auto sw = getStrokeWidth();
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Lanes are whole pixels high: height 101 with 2 lanes gives 50, and zero lanes gives 0 rather
    // than a division by zero.
    const auto laneHeight = laneCount > 0 ? (float) ((size_t) getHeight() / laneCount) : 0.0f;

    for (const auto& head : readHeads)
    {
        g.setColour (whiteAt (head.alpha));
        g.drawLine (w * head.position, 0.0f, w * head.position, h, 1.5f * sw);
    }

    const auto diameter = 10.0f * sw;

    for (const auto& dot : dots)
    {
        // A y of ±1 puts the dot 0.4 lane heights from its lane's centre.
        const auto centreY = ((float) dot.lane + 0.5f) * laneHeight + dot.y * laneHeight * 0.4f;
        g.setColour (whiteAt (dot.alpha));
        g.fillEllipse (w * dot.x - 0.5f * diameter, centreY - 0.5f * diameter, diameter, diameter);
    }
}
