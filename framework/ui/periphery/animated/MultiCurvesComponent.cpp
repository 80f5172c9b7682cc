/*
 * Draws sine curves whose phase is driven by an elapsed-time clock. The animation timer calls
 * update, which feeds advance, and paint derives each curve's horizontal shift from elapsed and
 * speed. resized precomputes the centre line, the pixel width per segment and the phase per
 * segment, so curves are meaningful only after a resize. A click toggles paused, which stops only
 * the clock.
 */
#include "periphery/animated/MultiCurvesComponent.h"

#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"

#include <cmath>

MultiCurvesComponent::MultiCurvesComponent()
{
    // Each hue becomes one column's pair: row 0 in the full colour and row 1 darker.
    for (auto argb : { 0xff00b8f8u, 0xff54bd61u, 0xffffa600u, 0xffff6759u })
    {
        const juce::Colour c (argb);
        colours.push_back ({ c, c.darker (0.4f) });
    }

    setOpaque (false);
    setFramesPerSecond (60);
}

MultiCurvesComponent::~MultiCurvesComponent() = default;

void MultiCurvesComponent::update() { advance (getMillisecondsSinceLastUpdate()); }

void MultiCurvesComponent::advance (std::int64_t milliseconds)
{
    if (! paused)
        elapsed += milliseconds;
}

void MultiCurvesComponent::resized()
{
    middle = getHeight() / 2;
    // With 70 points, phaseStep 4π/70 puts two full sine periods across the width.
    step = (float) getWidth() / points;
    phaseStep = 4.0f * pi / points;
}

void MultiCurvesComponent::paint (juce::Graphics& g)
{
    // The fraction handed to towardsWhite grows with brightness: 1 gives 1/3.9 ≈ 0.26, and 20
    // gives 0.5.
    const auto background = ColourRules::towardsWhite (juce::Colour (0xff00b8f8).darker (0.4f), 1.0f / ((30.0f - brightness) / 10.0f + 1.0f));
    g.setColour (background.withAlpha ((juce::uint8) 0x0d));
    g.fillRect (getLocalBounds());

    // The shift is measured in segments: speed 5 after 1000 ms gives √5/30 × 1000 × 0.4 ≈ 29.8
    // segments.
    const auto offset = std::sqrt (speed) / 30.0f * (float) elapsed * 0.4f;
    const auto mid = (float) middle;
    const juce::PathStrokeType stroke ((strokeExtra + 1.0f) * getStrokeWidth());

    // Drawing from the last row and column back leaves row 0 and column 0 on top.
    for (auto n = rows - 1; n >= 0; --n)
    {
        for (auto m = columns - 1; m >= 0; --m)
        {
            // A row or column beyond the colour table has no colour to draw in.
            if ((size_t) m >= colours.size() || (size_t) n >= colours[(size_t) m].size())
                continue;

            const auto amplitude = (n == 1 || allFull) ? fullAmplitude : partAmplitude;
            // With the defaults, row 1 of column 2 gets 2π(−0.3 − 0.1) = −0.8π.
            const auto phase = 2.0f * pi * (-rowSpread * (float) n * 0.5f - columnSpread * (float) m * 0.5f / (float) columns);

            juce::Path curve;
            curve.startNewSubPath (0.0f, mid);

            // j runs over 0..points inclusive, so 70 points give 71 vertices, the last at x =
            // width.
            for (int j = 0; (float) j <= points; ++j)
                curve.lineTo ((float) j * step, std::sin (phase + ((float) j - offset) * phaseStep) * mid * amplitude + mid);

            // Ends the stroke back on the centre line at the right edge.
            curve.lineTo ((float) getWidth(), mid);
            g.setColour (colours[(size_t) m][(size_t) n]);
            g.strokePath (curve, stroke);
        }
    }

    g.setColour (juce::Colours::white);
    g.drawRect (getLocalBounds(), (int) getStrokeWidth());
}
