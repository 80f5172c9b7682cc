/*
 * Draws a step's footer: a fill in the step colour and a white glyph for the current mode, which
 * makeModeGlyph builds fresh on each paint. The mode is read with load from the value that the
 * step's setMode writes.
 */
#include "periphery/sequencer/CurveSequencerStepFooter.h"

#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"
#include "periphery/sequencer/SequencerShapes.h"

#include <algorithm>
#include <cmath>

CurveSequencerStepFooter::CurveSequencerStepFooter()
{
    // The grid on top takes every click; the footer only draws.
    setInterceptsMouseClicks (false, false);
}

juce::Path CurveSequencerStepFooter::makeModeGlyph (int mode, float width, float height)
{
    const auto pi = juce::MathConstants<float>::pi;
    const auto top = 0.25f * height;
    const auto bottom = 0.75f * height;
    const auto middle = 0.5f * height;
    // The glyph spans the middle half of the height and is 1.5 times that wide, capped at half the
    // width: 40 × 20 gives 15.
    const auto glyphWidth = std::min ((bottom - top) * 1.5f, width / 2.0f);
    const auto left = (width - glyphWidth) / 2.0f;
    const auto right = left + glyphWidth;
    // End markers use a radius of a fifth of the glyph width.
    const auto r = glyphWidth / 5.0f;

    juce::Path p;

    switch (mode)
    {
        // Shapes follow the step modes: 0 a raised bar, 1 a level line, 2 a rising and 3 a falling
        // diagonal, 4 an S-curve; other modes draw nothing.
        case 0:
            p.startNewSubPath (left, bottom);
            p.lineTo (left, top);
            p.lineTo (right, top);
            p.lineTo (right, bottom);
            break;
        case 1:
            p.addCentredArc (left, middle, r, r, 0.0f, 0.0f, -pi, true);
            p.addCentredArc (right, middle, r, r, 0.0f, pi, 0.0f, true);
            p.startNewSubPath (right, middle);
            p.lineTo (left, middle);
            break;
        case 2:
            p.startNewSubPath (left, bottom);
            p.lineTo (right, top);
            break;
        case 3:
            p.startNewSubPath (left, top);
            p.lineTo (right, bottom);
            break;
        case 4:
            p.addCentredArc (left, bottom, r, r, 0.0f, 0.0f, -pi, true);
            p.addCentredArc (right, top, r, r, 0.0f, pi, 0.0f, true);
            p.startNewSubPath (left, bottom);

            for (int i = 0; i <= 10; ++i)
            {
                const auto u = (float) i / 10.0f;
                // This uses the same raisedCosine easing as the step's mode 4 curve, over 11
                // points from bottom left to top right.
                p.lineTo (left + (right - left) * u, bottom + (top - bottom) * raisedCosine (u));
            }

            p.lineTo (right, top);
            break;
        default:
            break;
    }

    return p;
}

void CurveSequencerStepFooter::paint (juce::Graphics& g)
{
    g.setColour (dimmed ? colour.withAlpha ((juce::uint8) 0x33) : colour);
    g.fillAll();

    const auto glyph = makeModeGlyph (mode.load(), (float) getWidth(), (float) getHeight());
    g.setColour (ColourRules::dimmedIf (juce::Colours::white, dimmed));
    g.strokePath (glyph, juce::PathStrokeType (getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}
