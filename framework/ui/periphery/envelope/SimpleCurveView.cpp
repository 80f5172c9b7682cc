/*
 * Draws and edits a bending curve: paint strokes the curve for the amount parameter's current
 * value, a fainter curve for a differing live reference amount, and dots where listed levels meet
 * the curve. The dots are placed with the inverse of the same function, so curve and inverseCurve,
 * both static, keep the drawing and the dot positions in agreement. mouseDown, mouseDrag and
 * mouseUp bracket one edit in the gestures object. mouseDown must run first, because it records
 * the start amount and the press position that the drag offsets are measured from. The hover
 * handlers only set flags, which the next paint uses.
 */
#include "periphery/envelope/SimpleCurveView.h"

#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>

SimpleCurveView::SimpleCurveView()
{
    // NaN levels fail the range test in paint, so slots not yet filled draw no dot.
    dotLevels.fill (std::nanf (""));
}

float SimpleCurveView::curve (float h, float a) noexcept
{
    // At a = ±1 the denominator reaches 0 at the ends or the middle; the curve's limit there is h.
    const auto denominator = 1.0f + a - 2.0f * a * std::abs (h);
    // Example: h = 0.5, a = 0.5 gives 0.5·0.5 / (1 + 0.5 − 0.5) = 0.25, below the diagonal.
    return denominator != 0.0f ? h * (1.0f - a) / denominator : h;
}

float SimpleCurveView::inverseCurve (float v, float a) noexcept
{
    const auto denominator = 1.0f - a + 2.0f * a * std::abs (v);
    // Example: v = 0.25, a = 0.5 gives 0.25·1.5 / 0.75 = 0.5, which undoes the curve example
    // above.
    return denominator != 0.0f ? v * (1.0f + a) / denominator : v;
}

float SimpleCurveView::getAmount() const
{
    return readPlainValue (amountParameter);
}

void SimpleCurveView::drawCurve (juce::Graphics& g, juce::Rectangle<float> area, float amount, float alpha, bool isMain) const
{
    const auto isBipolar = bipolar.load();
    const auto x0 = area.getX();
    const auto y0 = area.getY();
    const auto w = area.getWidth();
    const auto h = area.getHeight();

    juce::Path path;
    path.startNewSubPath (x0, h);

    for (int i = 0; i < 100; ++i)
    {
        const auto t = (float) i / 100.0f;
        const auto input = isBipolar ? 2.0f * t - 1.0f : t;
        // Bipolar inputs run from −1 to 1, so the curve spans two units and the height is halved
        // to fit. The 100 samples stop short of t = 1, and the line to the top-right corner
        // finishes the path.
        path.lineTo (x0 + w * t, y0 + (1.0f - curve (input, amount)) * h * (isBipolar ? 0.5f : 1.0f));
    }

    path.lineTo (x0 + w, y0);

    g.setColour (dimmed ? viewColour.withAlpha ((juce::uint8) 0x1a) : viewColour.withAlpha (alpha));
    const auto width = (isMain && hovered ? 2.2f : 1.8f) * getStrokeWidth();
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void SimpleCurveView::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const auto amount = getAmount();

    drawCurve (g, area, amount, 0.5f, true);

    // A reference not yet read from the kernel has nothing to show.
    if (liveAmount != nullptr && referenceAmount != amount && std::isfinite (referenceAmount))
        drawCurve (g, area, referenceAmount, 0.2f, false);

    if (liveDots != nullptr)
    {
        const auto isBipolar = bipolar.load();
        const auto diameter = 5.0f * getStrokeWidth();
        const auto count = juce::jlimit (0, (int) dotLevels.size(), dotCount);
        g.setColour (ColourRules::dimmedIf (viewColour, dimmed));

        for (int i = 0; i < count; ++i)
        {
            auto v = dotLevels[(size_t) i];

            // The test also skips NaN, because every comparison with NaN is false.
            if (! (v >= -1.0f && v <= 1.0f))
                continue;

            // A level equal to an earlier one would paint the same dot again, so only its first
            // occurrence is drawn.
            if (std::find (dotLevels.begin(), dotLevels.begin() + i, v) != dotLevels.begin() + i)
                continue;

            auto u = inverseCurve (v, amount);

            if (isBipolar)
            {
                // Maps bipolar −1..1 coordinates onto the 0..1 fractions of the width and the
                // height.
                u = u * 0.5f + 0.5f;
                v = v * 0.5f + 0.5f;
            }

            g.fillEllipse ((float) getWidth() * u - diameter / 2.0f, (1.0f - v) * (float) getHeight() - diameter / 2.0f, diameter, diameter);
        }
    }

    g.setColour (ColourRules::dimmedIf (juce::Colours::white, dimmed));
    g.drawRect (area, getHalfStrokeWidth());
}

void SimpleCurveView::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    gestures.begin (valueTreeState);
    downPosition = event.getPosition();
    startAmount = getAmount();
}

void SimpleCurveView::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || amountParameter == nullptr)
        return;

    const auto diagonal = 0.5f * std::sqrt ((float) (getWidth() * getWidth() + getHeight() * getHeight()));

    if (diagonal <= 0.0f)
        return;

    // Only the projection onto the down-right diagonal counts, measured in units of half the
    // view's diagonal. Example: in a 100×100 view the half-diagonal is 70.71; dragging 50 right
    // and 50 down moves 100, times 0.7071 is 70.71, so the amount rises by 1.
    const auto moved = (float) ((event.x + event.y) - (downPosition.x + downPosition.y));
    gestures.write (amountParameter, startAmount + moved * 0.7071f / diagonal);
}

void SimpleCurveView::mouseUp (const juce::MouseEvent&)
{
    gestures.end();
}

void SimpleCurveView::mouseDoubleClick (const juce::MouseEvent&)
{
    ParameterEdit::writeOnce (valueTreeState, amountParameter, defaultAmount);
}

void SimpleCurveView::mouseEnter (const juce::MouseEvent&)
{
    // The hover state widens the main stroke from 1.8 to 2.2 stroke widths; dirty asks for the
    // repaint that shows it.
    hovered = true;
    dirty = true;
}

void SimpleCurveView::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    dirty = true;
}
