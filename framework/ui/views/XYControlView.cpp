/*
 * Keeps a pad's normalised X and Y in atomics that both mouse drags and parameter updates write,
 * and maps them to two parameters' plain values through copied bounds. attachToState sets the
 * targets, the state that edits use and the live pointers; until it runs the targets are null.
 * mouseDown opens one edit and each drag step writes both parameters into it. mouseUp writes the
 * rest position when hold is off, then closes the edit. paint reads the atomics to draw the tint,
 * crosshair and handle.
 */
#include "views/XYControlView.h"

#include "Parameter.h"
#include "containers/LiveValueSource.h"
#include "containers/ParameterWriter.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
juce::uint8 alphaByte (float alpha) { return (juce::uint8) std::lround (juce::jlimit (0.0f, 1.0f, alpha) * 255.0f); }

/** The target's plain value snapped and mapped to 0..1 through its own range. */
float initialPosition (juce::RangedAudioParameter* target)
{
    if (target == nullptr)
        return 0.0f;

    // Reading through the target's own range honours its skew and snapping, unlike the linear
    // mapping that updateFromParameter applies later.
    const auto& range = target->getNormalisableRange();
    return range.convertTo0to1 (range.snapToLegalValue (readPlainValue (target)));
}

/** Position along a side of the given length, clamped to 0..1; a pad without size gives 0. */
float normalisedPosition (float position, int length)
{
    if (length <= 0)
        return 0.0f;

    return juce::jlimit (0.0f, 1.0f, position / (float) length);
}
} // namespace

XYControlView::XYControlView (Parameter* xParameterToUse, Parameter* yParameterToUse)
    : xBounds (std::make_unique<ParameterBounds> (ParameterBounds::from (xParameterToUse))),
      yBounds (std::make_unique<ParameterBounds> (ParameterBounds::from (yParameterToUse))),
      xParameter (xParameterToUse),
      yParameter (yParameterToUse)
{
}

XYControlView::~XYControlView() = default;

void XYControlView::attachToState (juce::AudioProcessorValueTreeState& stateToUse)
{
    state = &stateToUse;
    // A parameter ID the state does not know gives a null target.
    xTarget = xParameter != nullptr ? state->getParameter (xParameter->parameterID) : nullptr;
    yTarget = yParameter != nullptr ? state->getParameter (yParameter->parameterID) : nullptr;
    x = initialPosition (xTarget);
    y = initialPosition (yTarget);

    const LiveValueLink live (state->processor);
    xLive = xParameter != nullptr ? live.getLiveValues (xParameter->index) : nullptr;
    yLive = yParameter != nullptr ? live.getLiveValues (yParameter->index) : nullptr;
}

void XYControlView::updateFromParameter (const juce::String& parameterID, float plainValue)
{
    if (parameterID == juce::String (xBounds->parameterID))
        normaliseValue (plainValue, &x, *xBounds);
    else if (parameterID == juce::String (yBounds->parameterID))
        normaliseValue (plainValue, &y, *yBounds);
}

void XYControlView::normaliseValue (float plainValue, std::atomic<float>* field, const ParameterBounds& bounds)
{
    const auto span = bounds.maximum - bounds.minimum;
    // With bounds 20..20000 a plain value of 10010 stores 0.5; a non-finite result, such as one
    // from a NaN value, leaves the field unchanged.
    const auto normalised = span != 0.0f ? (plainValue - bounds.minimum) / span : 0.0f;

    if (std::isfinite (normalised))
        field->store (normalised, std::memory_order_relaxed);
}

void XYControlView::setParameterValue (float normalised, juce::RangedAudioParameter* target, const ParameterBounds& bounds)
{
    // Linear in the bounds: 0.25 over -24..24 writes -12.
    edit.write (target, bounds.minimum + normalised * (bounds.maximum - bounds.minimum));
}

void XYControlView::writePosition()
{
    // During a drag the edit is already open, so these writes join it; otherwise, as when called
    // from setHold, they form one edit of their own.
    const auto ownEdit = ! edit.isOpen();

    if (ownEdit)
        edit.begin (state);

    setParameterValue (x, xTarget, *xBounds);
    setParameterValue (y, yTarget, *yBounds);

    if (ownEdit)
        edit.end();
}

void XYControlView::refresh()
{
    if (dirty.exchange (false))
        repaint();
}

void XYControlView::setHold (bool shouldHold)
{
    hold = shouldHold;

    if (! hold)
    {
        x = restX;
        y = restY;
        writePosition();
    }
}

void XYControlView::mouseEnter (const juce::MouseEvent&)
{
    hovering = true;
    dirty = true;
}

void XYControlView::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    dirty = true;
}

void XYControlView::mouseDown (const juce::MouseEvent& event)
{
    // A right click opens no edit and leaves dragging false, so the drag steps that follow move
    // nothing.
    if (event.mods.isRightButtonDown())
        return;

    edit.begin (state);
    dragging = true;
    dragStep (event);
}

void XYControlView::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    dragStep (event);
}

void XYControlView::dragStep (const juce::MouseEvent& event)
{
    if (! dragging)
        return;

    x = normalisedPosition (event.position.x, getWidth());
    // Screen y grows downwards, so it is inverted: on a 200-pixel pad, y 50 gives 0.75. Positions
    // outside the pad clamp to its edge.
    y = 1.0f - normalisedPosition (event.position.y, getHeight());
    setParameterValue (x, xTarget, *xBounds);
    setParameterValue (y, yTarget, *yBounds);
    repaint();
}

void XYControlView::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() && ! hold)
    {
        // The rest position is written before edit.end, inside the drag's still-open edit, so the
        // drag and the return form one transaction.
        x = restX;
        y = restY;
        writePosition();
        repaint();
    }

    dragging = false;
    edit.end();
}

void XYControlView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto px = x.load();
    const auto py = y.load();
    const auto stroke = getStrokeWidth();

    if (! drawOnlyWhileDragging || dragging)
    {
        if (tintMode)
        {
            // Tint mode lays the view colour at alpha 0.7 × x and white at alpha 0.7 × y over the
            // whole pad.
            g.setColour (viewColour.withAlpha (alphaByte (0.7f * px)));
            g.fillRect (getLocalBounds());
            g.setColour (juce::Colour (0xffffffff).withAlpha (alphaByte (0.7f * py)));
            g.fillRect (getLocalBounds());
        }

        if (showHandle)
        {
            const auto size = stroke * (hovering ? 14.0f : 12.0f);
            // jlimit would assert on a pad narrower than the handle; keep the lower bound then.
            const auto cx = std::max (size / 2.0f, std::min (w * px, w - size / 2.0f));
            const auto cy = std::max (size / 2.0f, std::min ((1.0f - py) * h, h - size / 2.0f));

            if (! tintMode)
            {
                g.setColour (juce::Colour (0x4cffffff));
                g.fillRect (cx - stroke / 2.0f, 0.0f, stroke, h);
                g.fillRect (0.0f, cy - stroke / 2.0f, w, stroke);
            }

            g.setColour (juce::Colour (0xffffffff));
            g.fillEllipse (cx - size / 2.0f, cy - size / 2.0f, size, size);
            const auto inner = 0.9f * size;
            g.setColour (viewColour);
            g.fillEllipse (cx - inner / 2.0f, cy - inner / 2.0f, inner, inner);
        }
    }

    g.setColour (juce::Colour (0xffffffff));
    // The outline is drawn even when the handle and tint are hidden.
    g.drawRect (getLocalBounds().toFloat(), 0.5f * stroke);
}
