/*
 * Paints and drives the time-stop pad. It shows a white pulse while active, a centre square sized
 * by the gate, a millisecond readout from Y, a decay glyph from X while the gate is exactly 1, and
 * the ring icon clipped to a wedge set by iconPhase. A press runs the base handler and then writes
 * gate 1. A release writes gate 0 before the base handler and then returns the drawn position to
 * 0. refresh repaints when the dirty flag was set or the view is active, and counts the frames the
 * pulse uses.
 */
#include "periphery/xy/TimeStopXYControlView.h"

#include "Parameter.h"
#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/AppTypeface.h"
#include "metrics/DesignMetrics.h"

#include <cmath>

namespace
{
/** The ring's outline: control point 1, control point 2 and end point of each cubic segment. */
constexpr float iconSegments[48][6] = {
    { 47.77f, 20.19f, 45.74f, 20.29f, 43.72f, 20.59f },
    { 41.71f, 20.89f, 39.73f, 21.39f, 37.8f, 22.07f },
    { 33.94f, 23.44f, 30.34f, 25.57f, 27.25f, 28.33f },
    { 24.17f, 31.08f, 21.63f, 34.45f, 19.85f, 38.18f },
    { 18.96f, 40.05f, 18.26f, 42.02f, 17.75f, 44.04f },
    { 17.25f, 46.06f, 16.95f, 48.14f, 16.87f, 50.24f },
    { 16.78f, 52.34f, 16.9f, 54.45f, 17.24f, 56.54f },
    { 17.58f, 58.63f, 18.12f, 60.69f, 18.88f, 62.68f },
    { 20.39f, 66.67f, 22.74f, 70.41f, 25.77f, 73.59f },
    { 28.8f, 76.77f, 32.49f, 79.39f, 36.6f, 81.23f },
    { 38.65f, 82.15f, 40.8f, 82.87f, 43.01f, 83.38f },
    { 45.22f, 83.9f, 47.5f, 84.2f, 49.8f, 84.28f },
    { 52.1f, 84.37f, 54.41f, 84.24f, 56.69f, 83.88f },
    { 58.97f, 83.53f, 61.23f, 82.95f, 63.41f, 82.17f },
    { 67.77f, 80.6f, 71.85f, 78.16f, 75.32f, 75.03f },
    { 78.79f, 71.91f, 81.64f, 68.09f, 83.64f, 63.85f },
    { 84.63f, 61.74f, 85.42f, 59.52f, 85.97f, 57.23f },
    { 86.53f, 54.95f, 86.85f, 52.6f, 86.94f, 50.23f },
    { 87.03f, 47.86f, 86.88f, 45.48f, 86.49f, 43.14f },
    { 86.11f, 40.78f, 85.48f, 38.46f, 84.61f, 36.22f },
    { 82.89f, 31.72f, 80.23f, 27.54f, 76.81f, 23.98f },
    { 73.4f, 20.42f, 69.25f, 17.5f, 64.63f, 15.46f },
    { 62.32f, 14.43f, 59.91f, 13.63f, 57.42f, 13.06f },
    { 54.94f, 12.5f, 52.38f, 12.17f, 49.81f, 12.08f },
    { 52.38f, 12.0f, 54.96f, 12.15f, 57.52f, 12.56f },
    { 60.07f, 12.96f, 62.59f, 13.61f, 65.03f, 14.51f },
    { 69.91f, 16.29f, 74.45f, 19.03f, 78.3f, 22.54f },
    { 82.15f, 26.04f, 85.31f, 30.31f, 87.52f, 35.05f },
    { 88.62f, 37.41f, 89.49f, 39.9f, 90.09f, 42.44f },
    { 90.7f, 44.99f, 91.05f, 47.61f, 91.14f, 50.23f },
    { 91.22f, 52.86f, 91.05f, 55.5f, 90.61f, 58.12f },
    { 90.16f, 60.73f, 89.45f, 63.31f, 88.48f, 65.81f },
    { 86.54f, 70.8f, 83.57f, 75.43f, 79.77f, 79.37f },
    { 75.97f, 83.3f, 71.35f, 86.53f, 66.22f, 88.78f },
    { 63.65f, 89.91f, 60.97f, 90.79f, 58.21f, 91.41f },
    { 55.45f, 92.03f, 52.62f, 92.38f, 49.79f, 92.46f },
    { 46.95f, 92.55f, 44.09f, 92.37f, 41.26f, 91.91f },
    { 38.43f, 91.45f, 35.64f, 90.72f, 32.95f, 89.73f },
    { 27.56f, 87.74f, 22.55f, 84.7f, 18.31f, 80.82f },
    { 14.07f, 76.94f, 10.59f, 72.22f, 8.17f, 66.99f },
    { 6.96f, 64.37f, 6.01f, 61.63f, 5.35f, 58.81f },
    { 4.69f, 56.0f, 4.31f, 53.12f, 4.22f, 50.23f },
    { 4.13f, 47.34f, 4.33f, 44.43f, 4.83f, 41.55f },
    { 5.33f, 38.67f, 6.11f, 35.83f, 7.19f, 33.09f },
    { 9.34f, 27.6f, 12.63f, 22.51f, 16.82f, 18.2f },
    { 21.0f, 13.89f, 26.09f, 10.35f, 31.73f, 7.9f },
    { 34.55f, 6.67f, 37.5f, 5.71f, 40.53f, 5.04f },
    { 43.56f, 4.37f, 46.66f, 3.99f, 49.76f, 3.9f },
};
} // namespace

TimeStopXYControlView::TimeStopXYControlView (Parameter* xDescription, Parameter* yDescription)
    : XYControlView (xDescription, yDescription),
      gateBounds (std::make_unique<ParameterBounds>()),
      readoutLabel (std::make_unique<juce::Label>()),
      spareLabel (std::make_unique<juce::Label>())
{
    showHandle = false;
    // Releasing keeps the parameters where the drag ended (the base would move them to the rest position).
    hold = true;

    // The labels let clicks pass through, so a press over them still reaches the pad.
    for (auto* label : { readoutLabel.get(), spareLabel.get() })
    {
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }
}

TimeStopXYControlView::~TimeStopXYControlView() = default;

void TimeStopXYControlView::attachGate (juce::AudioProcessorValueTreeState& stateToUse)
{
    // Without a gate description the gate stays unbound.
    gateParameter = gateDescription != nullptr ? stateToUse.getParameter (gateDescription->parameterID) : nullptr;
}

juce::String TimeStopXYControlView::timeText (float normalisedY)
{
    // Truncated, not rounded: Y = 0 gives 50ms, Y = 1 gives 2000ms, and Y = 0.3 gives 635ms.
    return juce::String ((int) (normalisedY * 1950.0f + 50.0f)) + "ms";
}

float TimeStopXYControlView::glyphExponent (float normalisedX) noexcept
{
    // X = 0 gives q = −4 and exponent 5, X = 0.5 gives 1 (a straight line), and X = 1 gives 1 /
    // 2.2 ≈ 0.45.
    const auto q = (2.0f * normalisedX - 1.0f) * 4.0f;
    return q > 0.0f ? 1.0f / (0.3f * q + 1.0f) : 1.0f - q;
}

juce::Path TimeStopXYControlView::makeIconPath()
{
    juce::Path p;
    // The outline starts here; each table row then adds one cubic segment, and the shape is closed
    // at the end.
    p.startNewSubPath (49.8f, 20.27f);

    for (const auto& s : iconSegments)
        p.cubicTo (s[0], s[1], s[2], s[3], s[4], s[5]);

    p.closeSubPath();
    return p;
}

void TimeStopXYControlView::writeGate (float value)
{
    // Inside the press's edit: the gate's gesture spans the press, like the pad's.
    edit.write (gateParameter, value);
}

void TimeStopXYControlView::refresh()
{
    // exchange reads and clears the flag in one step, so a flag set from another thread between a
    // read and a clear is not lost.
    if (dirty.exchange (false) || active)
    {
        repaint();
        ++frameCount;
    }
}

void TimeStopXYControlView::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Sizes follow the view: for 300 × 200, the label height is 20, the glyph width 48 and the
    // margin 4.5.
    labelHeight = 0.1f * h;
    glyphWidth = 0.16f * w;
    margin = 0.015f * w;

    // The readout sits one label height above the spare label, and both span two glyph widths from
    // the left edge.
    readoutLabel->setBounds (juce::Rectangle<float> (0.0f, h - 2.0f * labelHeight - margin, 2.0f * glyphWidth, labelHeight).toNearestInt());
    spareLabel->setBounds (juce::Rectangle<float> (0.0f, h - labelHeight - margin, 2.0f * glyphWidth, labelHeight).toNearestInt());
    // jlimit keeps the font height positive while the view has no height.
    readoutLabel->setFont (getAppTypeface().withHeight (juce::jlimit (0.1f, 10000.0f, 0.7f * labelHeight)));
    spareLabel->setFont (getAppTypeface().withHeight (juce::jlimit (0.1f, 10000.0f, 0.8f * labelHeight)));
    // The icon's transform depends on the size, so paint rebuilds the path.
    iconPath.clear();
}

void TimeStopXYControlView::paint (juce::Graphics& g)
{
    XYControlView::paint (g);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto gate = readPlainValue (gateParameter);

    // While active the alpha swings between 0.2 and 0.6 with a period of about 15.7 frames.
    // Inactive, the fill has alpha 0.
    const auto pulse = active ? (std::cos (0.4f * (float) frameCount) + 1.0f) * 0.2f + 0.2f : 0.0f;
    g.setColour (juce::Colours::white.withAlpha (pulse));
    g.fillAll();

    // The square grows when the gate is non-zero: at h = 180 its side is about 52.9 rather than
    // 50.
    const auto side = gate != 0.0f ? h / 3.4f : h / 3.6f;
    g.setColour (ColourRules::dimmedIf (juce::Colours::white, dimmed));
    g.fillRoundedRectangle ((w - side) / 2.0f, (h - side) / 2.0f, side, side, 0.1f * side);

    // The readout is emptied while the gate is 0.
    readoutLabel->setText (gate != 0.0f ? timeText (y.load()) : juce::String(), juce::dontSendNotification);

    // Only a gate of exactly 1 draws the glyph, while any non-zero gate shows the readout and the
    // larger square.
    if (gate == 1.0f)
    {
        const auto bottom = h - margin;
        const auto top = h - labelHeight - margin;
        juce::Path glyph;
        // First a frame from margin to margin + glyphWidth, between the label top and the bottom
        // margin.
        glyph.startNewSubPath (margin, bottom);
        glyph.lineTo (margin + glyphWidth, bottom);
        glyph.lineTo (margin + glyphWidth, top);
        glyph.lineTo (margin, top);
        glyph.lineTo (margin, bottom);

        const auto k = glyphExponent (x.load());
        // Then 41 points from the top-left to the bottom-right, with y following t to the power k:
        // a large k stays near the top and drops late.
        glyph.startNewSubPath (margin, h - labelHeight - margin);

        for (int i = 0; i <= 40; ++i)
        {
            const auto t = (float) i / 40.0f;
            glyph.lineTo (margin + t * glyphWidth, h - labelHeight + labelHeight * std::pow (t, k) - margin);
        }

        g.setColour (juce::Colours::white);
        g.strokePath (glyph, juce::PathStrokeType (1.5f * getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    if (iconPath.isEmpty())
    {
        iconPath = makeIconPath();
        // Scaling by h / 100 fits the design box into h × h, and the shift centres it: for 300 ×
        // 200, the scale is 2 and the shift 50.
        iconPath.applyTransform (juce::AffineTransform::scale (h * 0.01f).translated ((w - h) / 2.0f, 0.0f));
    }

    // The saved state restores the clip when paint returns.
    juce::Graphics::ScopedSaveState clip (g);
    juce::Path wedge;
    // The wedge spans iconPhase turns from angle 0, so 0.25 shows a quarter of the icon.
    wedge.addPieSegment (0.0f, 0.0f, w, h, 0.0f, iconPhase * juce::MathConstants<float>::twoPi, 0.0f);
    g.reduceClipRegion (wedge);
    g.setColour (ColourRules::dimmedIf (viewColour, dimmed));
    g.fillPath (iconPath);
}

void TimeStopXYControlView::mouseDown (const juce::MouseEvent& event)
{
    // A right press writes no gate.
    if (event.mods.isRightButtonDown())
        return;

    XYControlView::mouseDown (event);
    writeGate (1.0f);
}

void TimeStopXYControlView::mouseUp (const juce::MouseEvent& event)
{
    // The gate 0 is written before the base handler, mirroring the press, where gate 1 follows the
    // base handler.
    if (! event.mods.isRightButtonDown())
        writeGate (0.0f);

    XYControlView::mouseUp (event);

    if (event.mods.isRightButtonDown())
        return;

    // Only the drawn position is reset, because the constructor set hold, which keeps the
    // parameters where the drag ended.
    x = 0.0f;
    y = 0.0f;
    repaint();
}
