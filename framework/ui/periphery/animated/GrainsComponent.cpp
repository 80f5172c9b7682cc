/*
 * Paints each recorded grain as a streak between its start and end depth, projected into the
 * component, then outlines the component in white. Far grains fade out, and each streak's width
 * swells and shrinks over its life.
 */
#include "periphery/animated/GrainsComponent.h"

#include "metrics/DesignMetrics.h"
#include "periphery/animated/GranularProjection.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979f;
}

void GrainsComponent::paintGrain (juce::Graphics& g, const GrainRecord& grain) const
{
    // An index outside the colour list (a feeder fault) skips the grain instead of reading past the list.
    if (grain.colourIndex < 0 || (size_t) grain.colourIndex >= colours.size())
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // With depthSeed 5000, z0 = 0.6; with speed 2000 at progress 0.5 it travels 0.1, so z1 is 0.5
    // towards or 0.7 away.
    const auto z0 = grain.depthSeed / 10000.0f + 0.1f;
    const auto travel = grain.speed / 10000.0f * grain.progress;
    const auto z1 = grain.towards ? z0 - travel : z0 + travel;
    const auto worldX = 0.1f * grain.x;
    const auto worldY = (grain.y - 0.5f) * 0.2f + 0.01f;

    juce::Path streak;
    streak.startNewSubPath (projectGranularPoint (worldX, worldY, z0, w, h));
    streak.lineTo (projectGranularPoint (worldX, worldY, z1, w, h));

    // Alpha falls from 1 at z0 = 0.1 to 0 at z0 = 10.1 and is clamped beyond.
    const auto alpha = juce::jlimit (0.0f, 1.0f, 1.0f - (z0 - 0.1f) / 10.0f);
    // f is the share of the life spent growing and again shrinking; fade 0 gives f = 0.5, so the
    // width follows one cosine bump over the whole life.
    const auto f = 1.0f / ((grain.fade * 10.0f * std::min (std::sqrt (grain.speed / 2000.0f), 1.0f) + 1.0f) * 2.0f);
    auto k = 1.0f;

    if (grain.progress < f)
        k = std::cos (grain.progress * pi / f + pi);
    else if (grain.progress > 1.0f - f)
        k = std::cos ((1.0f - grain.progress) * pi / f + pi);

    g.setColour (colours[(size_t) grain.colourIndex].withAlpha (alpha));
    // k + 1 runs 0..2, so the width is zero at birth and death and 6 × size stroke widths at its
    // peak.
    g.strokePath (streak, juce::PathStrokeType ((k + 1.0f) * grain.size * 3.0f * getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void GrainsComponent::paint (juce::Graphics& g)
{
    for (const auto& grain : grains)
        paintGrain (g, grain);

    g.setColour (juce::Colours::white);
    // The border width is the stroke width cut to whole pixels, never below 1.
    g.drawRect (getLocalBounds(), (int) getStrokeWidth());
}
