/*
 * Draws two thresholds on one transfer curve, a lower knee and an upper knee with unity gain
 * between them. pullSources copies the threshold parameters and the live level into drawn fields,
 * and paint builds the curve from those copies. Vertical drags move both thresholds through
 * thresholdDrag, opened on mouse down and closed on mouse up.
 */
#include "periphery/compressor/DoubleCompressorWindow.h"

#include "containers/LiveValueSource.h"
#include "metrics/DesignMetrics.h"
#include "periphery/compressor/CompressorScale.h"

namespace
{
bool copyIfDifferent (float source, float& drawn)
{
    // Exact comparison: a NaN source never equals, so it always counts as a change.
    if (source == drawn)
        return false;

    drawn = source;
    return true;
}
} // namespace

DoubleCompressorWindow::DoubleCompressorWindow() = default;

bool DoubleCompressorWindow::pullSources()
{
    bool changed = false;

    // Each source is optional; an absent one leaves its drawn copy unchanged.
    if (upperParameter != nullptr)
        changed = copyIfDifferent (upperParameter->get(), upperThreshold) || changed;

    if (lowerParameter != nullptr)
        changed = copyIfDifferent (lowerParameter->get(), lowerThreshold) || changed;

    if (liveLevel != nullptr)
        changed = copyIfDifferent (loadLiveValue (liveLevel), level) || changed;

    return changed;
}

juce::Path DoubleCompressorWindow::makeCurve (float w, float h) const
{
    // b and c are the upper and lower thresholds as fractions of range.
    const auto b = (upperThreshold + range) / range;
    const auto c = (lowerThreshold + range) / range;
    const auto k = knee / range;
    const auto su = upperSlope;
    const auto sl = lowerSlope;

    // (x1, y1) ends the lower knee and (x2, y2) starts the upper one.
    auto x1 = (k + c) * w, y1 = (1.0f - c - k) * h;
    auto x2 = w * (b - k), y2 = (1.0f - (b - k)) * h;

    // Knees closer than one knee width meet halfway instead of crossing.
    const auto xm = (x1 + x2) * 0.5f, ym = (y1 + y2) * 0.5f;
    // With upper −30, lower −35, knee 6 and range 60: x1 = 0.517w and x2 = 0.4w both move to
    // 0.458w, where the knees join.
    x1 = std::min (x1, xm);
    y1 = std::max (y1, ym);
    x2 = std::max (x2, xm);
    y2 = std::min (y2, ym);

    juce::Path curve;
    // The lower segment is the line through the lower threshold point that rises sl output per
    // unit of input.
    curve.startNewSubPath (0.0f, h - h * c * (1.0f - sl));
    curve.lineTo ((c - k) * w, (k * sl + 1.0f - c) * h);
    curve.quadraticTo (w * c, h * (1.0f - c), x1, y1);
    curve.lineTo (x2, y2);
    curve.quadraticTo (w * b, h * (1.0f - b), (k + b) * w, (1.0f - b - k * su) * h);
    // Above the upper knee the line passes through the upper threshold point and rises su per unit
    // of input.
    curve.lineTo (w, h * (1.0f - b) * (1.0f - su));
    return curve;
}

void DoubleCompressorWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bounds = getLocalBounds().toFloat();
    const auto white = dimmed ? juce::Colour (0x66ffffff) : juce::Colours::white;

    CompressorScale::drawDashedDiagonal (g, w, h, white);

    const auto curve = makeCurve (w, h);
    g.setColour (dimmed ? viewColour.withAlpha ((juce::uint8) 0x80) : viewColour);
    g.strokePath (curve, juce::PathStrokeType (getStrokeWidth()));

    // Level −60 gives 0 and −30 gives 0.5.
    const auto n = juce::jlimit (0.0f, 1.0f, (level + range) / range);
    // The fill needs the meter switch wired and on, and a fill above 1 %.
    const auto fill = meterShown != nullptr && *meterShown && n > 0.01f ? n : 0.0f;
    CompressorScale::paintCurveArea (g, curve, bounds, white, viewColour.withAlpha ((juce::uint8) 0x33), fill);
}

void DoubleCompressorWindow::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || getHeight() <= 0)
        return;

    // The press is handed on as a height fraction: 1 at the top, 0 at the bottom.
    thresholdDrag.begin (valueTreeState, 1.0f - (float) event.y / (float) getHeight(), { upperParameter, lowerParameter });
}

void DoubleCompressorWindow::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || getHeight() <= 0)
        return;

    thresholdDrag.drag (1.0f - (float) event.y / (float) getHeight(), upperParameter, lowerParameter);
}

void DoubleCompressorWindow::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    thresholdDrag.end();
}
