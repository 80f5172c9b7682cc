/*
 * Draws a single compressor curve from copies of five live values, which pullLiveValues refreshes,
 * and turns left drags into writes to two parameters. mouseDown opens the edit and records the
 * start position and values; each drag step writes both parameters from that start; mouseUp ends
 * the edit.
 */
#include "periphery/compressor/CompressorWindow.h"

#include "containers/LiveValueSource.h"
#include "metrics/DesignMetrics.h"
#include "periphery/compressor/CompressorScale.h"

#include <cmath>

namespace
{
/** The parameter's value snapped to its range, then normalised (0 without a parameter). */
float snappedNormalised (const juce::AudioParameterFloat* parameter)
{
    // Without a parameter the drag starts from 0.
    if (parameter == nullptr)
        return 0.0f;

    const auto& range = parameter->getNormalisableRange();
    return range.convertTo0to1 (range.snapToLegalValue (parameter->get()));
}

void writeNormalised (ParameterEdit& edit, juce::AudioParameterFloat* parameter, float normalised)
{
    if (parameter == nullptr)
        return;

    const auto& range = parameter->getNormalisableRange();
    // Clamps first, so overshooting drags land on the range ends; snapping keeps the written value
    // on the range's legal steps.
    edit.write (parameter, range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalised))));
}

bool pull (const float* source, float& drawn)
{
    const auto value = loadLiveValue (source);

    // Bitwise-different NaNs and NaN against anything count as a change.
    if (value == drawn)
        return false;

    drawn = value;
    return true;
}
} // namespace

CompressorWindow::CompressorWindow() = default;

bool CompressorWindow::pullLiveValues()
{
    if (! hasLiveValues())
        return false;

    // Each pull sits before the ||, so every field is copied even after an earlier one changed.
    bool changed = pull (liveThreshold, threshold);
    changed = pull (liveSlope, slope) || changed;
    changed = pull (liveKnee, knee) || changed;
    changed = pull (liveLevel, level) || changed;
    changed = pull (liveMakeUp, makeUp) || changed;
    return changed;
}

juce::Path CompressorWindow::makeCurve (float w, float h) const
{
    constexpr auto range = CompressorScale::rangeDecibels;
    // e is the threshold as a fraction of the scale (−30 dB gives 0.5), k the knee half-width, and
    // b the make-up in pixels.
    const auto e = (threshold + range) / range;
    const auto k = knee / range;
    const auto b = h * makeUp / range;

    juce::Path curve;
    // The curve follows unity gain up to the knee, bends through a quadratic whose control point
    // is the threshold, then runs with the given slope to the right edge.
    curve.startNewSubPath (0.0f, h - b);
    curve.lineTo (w * (e - k), (1.0f - (e - k)) * h - b);
    curve.quadraticTo (w * e, (1.0f - e) * h - b, w * (e + k), h * (1.0f - e - k * slope) - b);
    // The right end sits at h(1 − e)(1 − slope) − b: with h 100, threshold −30, slope 0.5 and no
    // make-up, y = 25, i.e. −15 dB out for 0 dB in.
    curve.lineTo (w, h * (1.0f - e) * (1.0f - slope) - b);
    return curve;
}

void CompressorWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bounds = getLocalBounds().toFloat();

    CompressorScale::drawDashedDiagonal (g, w, h, juce::Colours::white);

    const auto curve = makeCurve (w, h);
    g.setColour (viewColour);
    g.strokePath (curve, juce::PathStrokeType (getStrokeWidth()));

    // Level 100 gives s = 0 (full fill), level 60 gives s = 0.75 (a quarter), and any level up to
    // about 46.7 gives s = 1 (no fill).
    const auto s = juce::jlimit (0.0f, 1.0f, 1.5f * (1.0f - (level - 20.0f) / 80.0f));
    // A fill under 1 % is dropped.
    const auto fill = 1.0f - s > 0.01f ? 1.0f - s : 0.0f;
    CompressorScale::paintCurveArea (g, curve, bounds, juce::Colours::white, viewColour.withAlpha ((juce::uint8) 0x33), fill);
}

void CompressorWindow::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    edit.begin (valueTreeState);
    downX = event.x;
    downY = event.y;
    alongStart = snappedNormalised (alongParameter);
    acrossStart = snappedNormalised (acrossParameter);
}

void CompressorWindow::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    // c ≈ 1/√2 projects the drag onto the diagonal (x − y) and onto its perpendicular (x + y).
    constexpr float c = 0.7071f;
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto diagonal = std::sqrt (w * w + h * h);

    // Guards the divisions below for a zero-size window.
    if (diagonal <= 0.0f)
        return;

    const auto x = (float) event.x, y = (float) event.y;
    const auto x0 = (float) downX, y0 = (float) downY;
    // Motion across covers the full range over half the diagonal and motion along it over the
    // whole diagonal: in a 100×100 window, 10 px to the right adds 0.1 across and 0.05 along.
    const auto across = ((x + y) - (x0 + y0)) * c / (0.5f * diagonal) + acrossStart;
    const auto along = ((x - y) - (x0 - y0)) * c / diagonal + alongStart;

    writeNormalised (edit, alongParameter, along);
    writeNormalised (edit, acrossParameter, across);
}

void CompressorWindow::mouseUp (const juce::MouseEvent& event)
{
    // A right button never opened an edit, so it has none to end.
    if (event.mods.isRightButtonDown())
        return;

    edit.end();
}
