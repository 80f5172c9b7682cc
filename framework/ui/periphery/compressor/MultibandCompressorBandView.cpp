/*
 * Draws one band on the vertical decibel scale of CompressorScale. Both thresholds get shaded
 * ranges, and optional ratio lines fade away from them. A centred input bar and a level marker
 * come from the host container's flags and the parameters it resolves. Mouse handlers decide which
 * thresholds a left drag moves and hand the writing to ThresholdDrag. mouseMove applies the same
 * rule as hover state to thicken the lines.
 */
#include "periphery/compressor/MultibandCompressorBandView.h"

#include "metrics/DesignMetrics.h"
#include "periphery/compressor/CompressorScale.h"

namespace
{
// Null parameters read as the fallback, so painting and hovering work before attach or without a
// threshold.
float valueOf (const juce::AudioParameterFloat* parameter, float fallback)
{
    return parameter != nullptr ? parameter->get() : fallback;
}
} // namespace

MultibandCompressorBandView::MultibandCompressorBandView (const BandDisplayFlags& displayFlags)
    : display (displayFlags)
{
    // Derives both fills from the starting colour so they match the view colour before any accent
    // is set.
    setViewColour (viewColour);
}

void MultibandCompressorBandView::setViewColour (juce::Colour colour)
{
    viewColour = colour;
    upperFill = colour.darker (0.4f);
    lowerFill = colour.brighter (0.4f);
}

void MultibandCompressorBandView::paintRange (juce::Graphics& g, bool upper)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto alpha = display.subdued ? weakAlpha : strongAlpha;
    // A missing threshold is drawn at the edge of its range: the upper at 0 dB, the lower at
    // -range.
    const auto threshold = valueOf (upper ? upperParameter : lowerParameter, upper ? 0.0f : -range);
    const auto y = CompressorScale::levelToY (threshold, h);

    g.setColour ((upper ? upperFill : lowerFill).withMultipliedAlpha (alpha));

    // The upper range fills from the top down to its line, the lower from its line to the bottom.
    if (upper)
        g.fillRect (0.0f, 0.0f, w, y);
    else
        g.fillRect (0.0f, y, w, h - y);

    const auto hovered = upper ? hoverUpper : hoverLower;
    g.setColour (dimmed ? juce::Colour (0x80ffffff) : juce::Colours::white);
    g.drawLine (0.0f, y, w, y, getStrokeWidth() * (hovered && ! dimmed ? 2.0f : 1.0f));

    const auto* ratioParameter = upper ? upperRatioParameter : lowerRatioParameter;

    // A ratio of zero or less draws no lines, which also keeps the divisions below finite and
    // positive.
    if (! display.ratioLinesShown || ratioParameter == nullptr || ratioParameter->get() <= 0.0f)
        return;

    const auto ratio = ratioParameter->get();

    for (int i = 1; i <= maxRatioLines; ++i)
    {
        // Each line steps 1/ratio of the shaded span away from the threshold: with y = 100 and
        // ratio 4 the upper lines fall at 75, 50, 25 and 0, then above the view. Line i is drawn
        // at 1/i of the base alpha.
        const auto lineY = upper ? y - y / ratio * (float) i : (h - y) / ratio * (float) i + y;
        g.setColour (juce::Colour (0xffeee2df).withAlpha ((display.subdued ? 0.4f : 0.8f) / (float) i));
        g.drawLine (0.0f, lineY, w, lineY, getHalfStrokeWidth() * 0.5f);
    }
}

void MultibandCompressorBandView::paint (juce::Graphics& g)
{
    if (! display.shown)
        return;

    if (display.upperShown)
        paintRange (g, true);

    if (display.lowerShown)
        paintRange (g, false);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    if (! dimmed)
    {
        // The bar is 8 strokes wide and centred, rising from the bottom to barLevel. The marker is
        // a strip 2 strokes tall at markerLevel. Neither is drawn while dimmed.
        const auto barWidth = 8.0f * getStrokeWidth();
        const auto x = (w - barWidth) * 0.5f;
        const auto barY = CompressorScale::levelToY (barLevel, h);
        g.setColour (display.active ? barColourActive : barColour);
        g.fillRect (x, barY, barWidth, h - barY);

        const auto markerColour = juce::Colour (0xffffa600);
        g.setColour (display.active ? markerColour.withAlpha ((juce::uint8) 0x80) : markerColour);
        g.fillRect (x, CompressorScale::levelToY (markerLevel, h), barWidth, 2.0f * getStrokeWidth());
    }

    g.setColour (juce::Colours::white);
    g.drawRect (getLocalBounds().toFloat(), getHalfStrokeWidth());
}

float MultibandCompressorBandView::levelAt (const juce::MouseEvent& event) const
{
    // Height is taken as at least 1 so an unsized view never divides by zero.
    return CompressorScale::levelAtY ((float) event.y, (float) juce::jmax (1, getHeight()));
}

void MultibandCompressorBandView::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || getHeight() <= 0)
        return;

    const auto d = levelAt (event);
    const auto normalisedY = 1.0f - (float) event.y / (float) getHeight();

    // The upper is checked first: with the upper at -10 dB and the lower at -40 dB, a press at -12
    // dB grabs the upper, -38 dB the lower and -25 dB both. A null parameter falls through to the
    // next case, and ThresholdDrag skips nulls.
    if (upperParameter != nullptr && d >= upperParameter->get() - grabDistance)
        thresholdDrag.begin (valueTreeState, normalisedY, { upperParameter });
    else if (lowerParameter != nullptr && d <= lowerParameter->get() + grabDistance)
        thresholdDrag.begin (valueTreeState, normalisedY, { lowerParameter });
    else
        thresholdDrag.begin (valueTreeState, normalisedY, { upperParameter, lowerParameter });
}

void MultibandCompressorBandView::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || getHeight() <= 0)
        return;

    // Both parameters are passed so the drag can keep the upper at or above the lower after each
    // step.
    thresholdDrag.drag (1.0f - (float) event.y / (float) getHeight(), upperParameter, lowerParameter);
}

void MultibandCompressorBandView::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    thresholdDrag.end();
}

void MultibandCompressorBandView::mouseMove (const juce::MouseEvent& event)
{
    const auto d = levelAt (event);
    bool upper = true, lower = true;

    // Mirrors the rule in mouseDown, so the hovered lines are the ones a press would grab; between
    // the lines both are hovered.
    if (d >= valueOf (upperParameter, 0.0f) - grabDistance)
        lower = false;
    else if (d <= valueOf (lowerParameter, -range) + grabDistance)
        upper = false;

    // Repaints only when the hover state changes, not on every move.
    if (upper == hoverUpper && lower == hoverLower)
        return;

    hoverUpper = upper;
    hoverLower = lower;
    repaint();
}

void MultibandCompressorBandView::mouseExit (const juce::MouseEvent&)
{
    if (! hoverUpper && ! hoverLower)
        return;

    hoverUpper = hoverLower = false;
    repaint();
}
