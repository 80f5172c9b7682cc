/*
 * Draws the grid over a curve sequencer's steps and turns mouse input into level and mode writes
 * on those steps. Painting and snapping map a grid value v to level (v − pivot) / scale + pivot in
 * the same way, so lines and snapped levels agree. A press decides once whether it edits the
 * footer or the curve and opens the edit that the drag's writes join; mouseUp closes it.
 */
#include "periphery/sequencer/CurveSequencerGrid.h"

#include "metrics/AppTypeface.h"
#include "metrics/DesignMetrics.h"

#include <cmath>

CurveSequencerGrid::CurveSequencerGrid()
    : gridValues ({ { 1.0f, "1", false, 0.4f },
                    { 0.75f, "3/4", false, 0.4f },
                    { 0.6666667f, "2/3", false, 0.4f },
                    { 0.5f, "1/2", false, 0.4f },
                    { 0.33333334f, "1/3", false, 0.4f },
                    { 0.25f, "1/4", false, 0.4f },
                    { 0.0f, "0", false, 0.4f } }),
      font (getAppTypeface())
{
    for (const auto& entry : gridValues)
    {
        // Labels are kept at the same index as their grid value; paint relies on this pairing.
        auto label = std::make_unique<juce::Label> (juce::String(), entry.text);
        label->setJustificationType (juce::Justification::centredRight);
        label->setFont (font);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
        labels.push_back (std::move (label));
    }
}

CurveSequencerGrid::~CurveSequencerGrid() = default;

int CurveSequencerGrid::stepIndexAt (float x) const noexcept
{
    if (getWidth() <= 0 || stepCount <= 0)
        return 0;

    // Width 320 with 16 steps: x 100 gives floor(5.0) = step 5; points outside the grid clamp to
    // the first or last step.
    const auto column = std::floor (x / (float) getWidth() * (float) stepCount);
    return (int) juce::jlimit (0.0f, (float) (stepCount - 1), column);
}

float CurveSequencerGrid::snapLevel (float c) const
{
    if (! snapping)
        return c;

    // Scale is floored at 0.01 to keep the division finite, as in gridLineY.
    const auto q = std::max (0.01f, scale);
    auto best = c;
    // Starting at 1 means only candidates nearer than 1 win; otherwise c comes back unsnapped.
    auto bestDistance = 1.0f;

    for (const auto& entry : gridValues)
    {
        // With pivot 1 and scale 2, the value 0.5 snaps to (0.5 − 1) / 2 + 1 = 0.75.
        const auto candidate = (entry.value - pivot) / q + pivot;
        const auto distance = std::abs (candidate - c);

        if (distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }

    return best;
}

float CurveSequencerGrid::gridLineY (float value, float curveHeight) const noexcept
{
    const auto q = std::max (0.01f, scale);
    // Equals (1 − snapped level) × curveHeight, so lines sit where snapLevel puts levels: pivot 1,
    // scale 1, value 0.25 and height 200 give y 150.
    return (pivot - value) * curveHeight / q + (1.0f - pivot) * curveHeight;
}

CurveSequencerStep* CurveSequencerGrid::stepAt (int stepIndex) const noexcept
{
    return stepIndex >= 0 && stepIndex < (int) steps.size() ? steps[(size_t) stepIndex] : nullptr;
}

void CurveSequencerGrid::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto curveHeight = curveFraction * (float) getHeight();
    const auto lineColour = [this] (float alpha)
    { return dimmed ? juce::Colour (0x1affffff) : juce::Colours::white.withAlpha (0.8f * alpha); };

    juce::Path shared;

    for (size_t i = 0; i < gridValues.size(); ++i)
    {
        const auto& entry = gridValues[i];
        const auto y = gridLineY (entry.value, curveHeight);
        auto& label = *labels[i];

        // Lines pushed below the curve area by scaling are skipped and their labels hidden.
        if (y > curveHeight)
        {
            label.setVisible (false);
            continue;
        }

        // A shared path strokes every line once with the alpha of the sixth entry; otherwise each
        // line uses its own alpha.
        if (sharedPath)
        {
            shared.startNewSubPath (0.0f, y);
            shared.lineTo (width, y);
        }
        else
        {
            g.setColour (lineColour (entry.alpha));
            g.drawLine (0.0f, y, width, y, 0.5f);
        }

        const auto fh = label.getFont().getHeight();
        // The label box spans from 1.5 font heights above the line to 0.5 below it, or starts at
        // the line when offset.
        const auto top = entry.unlabelledOffset ? y : y - 1.5f * fh;
        label.setBounds (juce::Rectangle<float> (0.0f, top, width, 2.0f * fh).toNearestInt());
        label.setVisible (true);
    }

    if (sharedPath)
    {
        g.setColour (lineColour (gridValues[5].alpha));
        g.strokePath (shared, juce::PathStrokeType (0.5f));
    }

    juce::Path separators;

    for (int i = 0; i < stepCount; ++i)
    {
        const auto x = (float) i * width / (float) stepCount;
        separators.startNewSubPath (x, 0.0f);
        separators.lineTo (x, (float) getHeight());
    }

    separators.startNewSubPath (0.0f, curveHeight);
    separators.lineTo (width, curveHeight);

    g.setColour (dimmed ? juce::Colour (0x66ffffff) : juce::Colours::white);
    g.strokePath (separators, juce::PathStrokeType (getHalfStrokeWidth()));

    g.setColour (juce::Colours::white);
    g.drawRect (getLocalBounds().toFloat(), getHalfStrokeWidth());
}

void CurveSequencerGrid::resized()
{
    font = getAppTypeface().withHeight (0.06f * (float) getHeight());

    for (auto& label : labels)
    {
        if (label->getFont() != font)
        {
            label->setFont (font);
            label->repaint();
        }
    }
}

void CurveSequencerGrid::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    gestures.begin (valueTreeState);
    downX = event.x;
    downY = event.y;
    // Footer or curve is decided at the press and held for the whole drag.
    inFooter = event.position.y > curveFraction * (float) getHeight();
    downStep = stepIndexAt (event.position.x);
    mouseDrag (event);
}

void CurveSequencerGrid::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;

    const auto i = stepIndexAt (event.position.x);
    auto* step = stepAt (i);

    if (step == nullptr)
        return;

    if (inFooter)
    {
        auto* first = stepAt (downStep);

        // The pressed step's mode is copied to each other step the drag passes over; the pressed
        // step keeps its own.
        if (i != downStep && first != nullptr)
        {
            const auto copied = first->mode.load();
            step->setMode (copied);
            gestures.write (step->modeParameter, (float) copied);
        }

        return;
    }

    const auto curveHeight = curveFraction * (float) getHeight();

    if (curveHeight <= 0.0f)
        return;

    // Height is inverted and clamped: curveHeight 200 and y 50 give 0.75 before snapping.
    const auto c = snapLevel (juce::jlimit (0.0f, 1.0f, (curveHeight - event.position.y) / curveHeight));
    // The step shows the new level at once, while the parameter gets the plain value of its own
    // range.
    step->level = c;
    gestures.write (step->levelParameter, step->levelToPlain (c));
}

void CurveSequencerGrid::mouseUp (const juce::MouseEvent& event)
{
    // A release over the pressed footer cycles the mode from 0 to 4 and back to 0, also after a
    // drag that returned there.
    if (event.mods.isLeftButtonDown() && inFooter && stepIndexAt (event.position.x) == downStep)
    {
        if (auto* step = stepAt (downStep))
        {
            const auto next = step->mode.load() >= 4 ? 0 : step->mode.load() + 1;
            step->setMode (next);
            gestures.write (step->modeParameter, (float) next);
        }
    }

    gestures.end();
    inFooter = false;
}
