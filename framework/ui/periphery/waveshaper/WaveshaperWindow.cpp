/*
 * Draws the transfer curve by sampling the selected shaper function at 201 points across ±range,
 * over a grid of the centre and the ±1 lines. A left drag becomes relative writes to the vertical
 * and horizontal parameters through ParameterEdit. The grid is cached until resize; the curve and
 * offset line are rebuilt at each paint from the fields the owner sets.
 */
#include "periphery/waveshaper/WaveshaperWindow.h"

#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"
#include "periphery/waveshaper/GridLines.h"
#include "periphery/waveshaper/ShaperFunctions.h"

namespace
{
constexpr int samplesPerSide = 100;
}

juce::Path WaveshaperWindow::makeCurvePath (float w, float h) const
{
    const auto cx = w / 2.0f;
    const auto cy = h / 2.0f;
    // lower and upper are the y of −1 and +1; with h = 160 and range 1.6 they lie 50 px below and
    // above the centre.
    const auto lower = cy + h / (2.0f * range);
    const auto upper = cy - h / (2.0f * range);

    juce::Path path;
    // The curve is bracketed by a point at level −1 on the left edge and one at +1 on the right
    // edge, joined to the first and last samples.
    path.startNewSubPath (0.0f, lower);

    for (int i = -samplesPerSide; i <= samplesPerSide; ++i)
    {
        // i runs from −100 to 100, so x steps by 0.016 from −1.6 to 1.6; only shape 11 uses i, for
        // its bump.
        const auto x = (float) i * range / (float) samplesPerSide;
        auto y = ShaperFunctions::shape (shape, x, drive, i);

        if (ShaperFunctions::hasRipple (shape))
            y = ShaperFunctions::addRipple (y, rippleAmount, rippleRate);

        // x = ±range maps to the side edges, and y = ±range to the top and bottom.
        const juce::Point<float> point (cx + w * x / (2.0f * range), cy - y * h / (2.0f * range));

        // The signed power is drawn as two runs that meet at the centre.
        if (shape == 10 && i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    path.lineTo (w, upper);
    return path;
}

void WaveshaperWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    centreX = w / 2.0f;
    centreY = h / 2.0f;
    leftUnit = centreX - w / (2.0f * range);
    rightUnit = centreX + w / (2.0f * range);
    lowerUnit = centreY + h / (2.0f * range);
    upperUnit = centreY - h / (2.0f * range);

    if (gridPath.isEmpty())
        gridPath = makeGridLines ({ centreX, leftUnit, rightUnit }, { centreY, lowerUnit, upperUnit }, w, h);

    strokeGridLines (g, gridPath);

    if (verticalParameter != nullptr)
    {
        // offsetLevel is in shaper units; 0.8 with h = 160 lies 40 px above the centre.
        const auto y = centreY - offsetLevel * h / (2.0f * range);
        offsetPath.clear();
        offsetPath.startNewSubPath (0.0f, y);
        offsetPath.lineTo (w, y);
        g.setColour (juce::Colours::white);
        g.strokePath (offsetPath, juce::PathStrokeType (getStrokeWidth()));
    }

    curvePath = makeCurvePath (w, h);
    g.setColour (ColourRules::dimmedIf (curveColour, curveDimmed));
    g.strokePath (curvePath, juce::PathStrokeType (1.5f * getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    g.setColour (juce::Colours::white);
    g.drawRect (getLocalBounds().toFloat(), getHalfStrokeWidth());
}

void WaveshaperWindow::resized()
{
    // Clearing the grid makes it rebuild at the next paint; the other two paths are rebuilt every
    // paint anyway.
    gridPath.clear();
    offsetPath.clear();
    curvePath.clear();
}

void WaveshaperWindow::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || verticalParameter == nullptr || horizontalParameter == nullptr)
        return;

    edit.begin (valueTreeState);
    downPosition = event.getPosition();
    // The start values are plain values read at the press; the drag writes start plus offset, so
    // nothing jumps on the first move.
    verticalStart = readPlainValue (verticalParameter);
    horizontalStart = readPlainValue (horizontalParameter);
}

void WaveshaperWindow::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || verticalParameter == nullptr || horizontalParameter == nullptr
        || getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto position = event.getPosition();

    // Dragging up by one vertical unit, h / (2 × range) px (50 px at h = 160), adds 100 to the
    // vertical value. A rightward drag of w / range px (200 px at w = 320) adds 1 to the
    // horizontal value.
    edit.write (verticalParameter, verticalStart - (float) (position.y - downPosition.y) / (h / (2.0f * range)) * 100.0f);
    edit.write (horizontalParameter, (float) (position.x - downPosition.x) / (w / range) + horizontalStart);
}

void WaveshaperWindow::mouseUp (const juce::MouseEvent& event)
{
    // Right-button releases do not end the edit, matching presses that never began one.
    if (! event.mods.isRightButtonDown())
        edit.end();
}
