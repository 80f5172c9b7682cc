/*
 * Turns a level parameter and an optional mode parameter into the curve of one step. attach finds
 * the parameters, registers the step as their listener and reads their plain values, normalising
 * the level through the parameter's range. parameterChanged does the same for later changes and
 * sets dirty, which the container's refresh consumes. paint draws the curve between the ends that
 * getCurveEnds gives, its gradient fill and a flash wash. When the step is not dimmed, it also
 * draws the level handle and the playhead.
 */
#include "periphery/sequencer/CurveSequencerStep.h"

#include "Parameter.h"
#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"
#include "periphery/sequencer/SequencerShapes.h"

#include <cmath>

CurveSequencerStep::CurveSequencerStep (int stepIndex, Parameter* levelDescriptionToUse, Parameter* modeDescriptionToUse)
    : levelBounds (std::make_unique<ParameterBounds> (ParameterBounds::from (levelDescriptionToUse))),
      modeBounds (modeDescriptionToUse != nullptr ? std::make_unique<ParameterBounds> (ParameterBounds::from (modeDescriptionToUse)) : nullptr),
      footer (std::make_unique<CurveSequencerStepFooter>()),
      levelDescription (levelDescriptionToUse),
      modeDescription (modeDescriptionToUse),
      index (stepIndex)
{
    // Levels are normalised through the level parameter's own range, so a step
    // also reads and writes levels that do not run from 0 to 1.
    if (levelDescription != nullptr && levelBounds->maximum != levelBounds->minimum)
    {
        // A parameter with no range keeps 0..1, so the normalising division never divides by zero.
        levelMinimum = levelBounds->minimum;
        levelMaximum = levelBounds->maximum;
    }

    setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*footer);
}

CurveSequencerStep::~CurveSequencerStep()
{
    // Detaches so the state keeps no listener pointing at a deleted step.
    detach();
}

void CurveSequencerStep::detach()
{
    if (valueTreeState == nullptr)
        return;

    if (levelDescription != nullptr)
        valueTreeState->removeParameterListener (levelBounds->parameterID, this);

    if (modeBounds != nullptr)
        valueTreeState->removeParameterListener (modeBounds->parameterID, this);
}

void CurveSequencerStep::attach (juce::AudioProcessorValueTreeState& state)
{
    // Removing first keeps a second attach from registering the step twice.
    detach();
    valueTreeState = &state;
    levelParameter = levelDescription != nullptr ? state.getParameter (levelDescription->parameterID) : nullptr;
    modeParameter = modeDescription != nullptr ? state.getParameter (modeDescription->parameterID) : nullptr;

    // A step without a level parameter (a row built from fewer than 16) edits nothing.
    if (levelDescription != nullptr)
        state.addParameterListener (levelBounds->parameterID, this);

    if (modeBounds != nullptr)
        state.addParameterListener (modeBounds->parameterID, this);

    if (levelParameter != nullptr)
        level = (readPlainValue (levelParameter) - levelMinimum) / (levelMaximum - levelMinimum);

    // Mode parameters are read as floats and rounded to the nearest mode.
    if (modeParameter != nullptr)
        setMode ((int) std::lround (readPlainValue (modeParameter)));

    // Dirty makes the next refresh repaint the step and pass its level to the left neighbour.
    dirty = true;
}

void CurveSequencerStep::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == juce::String (levelBounds->parameterID))
        level = (newValue - levelMinimum) / (levelMaximum - levelMinimum);
    else if (modeBounds != nullptr && parameterID == juce::String (modeBounds->parameterID))
        setMode ((int) std::lround (newValue));

    dirty = true;
}

void CurveSequencerStep::setMode (int newMode)
{
    mode = newMode;
    footer->mode = newMode;
}

std::pair<float, float> CurveSequencerStep::getCurveEnds() const noexcept
{
    const auto a = level.load();

    // Modes 1 and 4, and any other value, run from the level to endLevel, which the container sets
    // from the right neighbour.
    switch (mode.load())
    {
        case 0:
            return { a, a };
        case 2:
            return { a, 1.0f };
        case 3:
            return { 1.0f, a };
        default:
            return { a, endLevel };
    }
}

void CurveSequencerStep::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    curveArea = { 0.0f, 0.0f, w, curveFraction * h };
    // The footer takes the strip under the curve area, which is 12% of the height when
    // curveFraction is 0.88.
    footer->setBounds (juce::Rectangle<float> (0.0f, curveArea.getHeight(), w, (1.0f - curveFraction) * h).toNearestInt());
}

void CurveSequencerStep::paint (juce::Graphics& g)
{
    const auto w = curveArea.getWidth();
    const auto h = curveArea.getHeight();
    const auto stroke = getStrokeWidth();
    const auto [a, b] = getCurveEnds();

    juce::Path curve;
    // y grows downwards, so level 1 draws at the top of the curve area and 0 at the bottom.
    curve.startNewSubPath (0.0f, (1.0f - a) * h);

    // Mode 4 eases between the ends over 21 points with raisedCosine; the other modes draw one
    // straight line.
    if (mode.load() == 4)
    {
        for (int i = 0; i <= 20; ++i)
        {
            const auto t = (float) i / 20.0f;
            const auto s = raisedCosine (t);
            curve.lineTo (t * w, ((1.0f - s) * (1.0f - a) + s * (1.0f - b)) * h);
        }
    }

    curve.lineTo (w, (1.0f - b) * h);

    g.setColour (dimmed ? colour.withAlpha ((juce::uint8) 0x33) : colour);
    g.strokePath (curve, juce::PathStrokeType (1.5f * stroke));

    // The fill closes the curve down to floorLevel, with a gradient that fades from mid height to
    // the bottom.
    auto fill = curve;
    fill.lineTo (w, (1.0f - floorLevel) * h);
    fill.lineTo (0.0f, (1.0f - floorLevel) * h);
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) (dimmed ? 0x33 : 0x80)),
                                             0.0f,
                                             h / 2.0f,
                                             colour.withAlpha ((juce::uint8) (dimmed ? 0x0d : 0x33)),
                                             0.0f,
                                             h,
                                             false));
    g.fillPath (fill);

    // flashAlpha is clamped to 0..1; at 0 the white wash shows nothing.
    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, flashAlpha)));
    g.fillAll();

    // Dimmed steps show no handle and no playhead.
    if (dimmed)
        return;

    const auto handleY = (1.0f - level.load()) * h;
    const auto handleWidth = 8.0f * stroke;
    g.setColour (ColourRules::towardsWhite (colour, 0.7692308f).withAlpha ((juce::uint8) 0xb2));

    // A positive spread draws a bar spread × curve height tall, centred on the level; spread 0.2
    // at height 200 spans 40 pixels.
    if (spread > 0.0f)
    {
        juce::Path handle;
        handle.startNewSubPath (w / 2.0f, handleY + spread * h / 2.0f);
        handle.lineTo (w / 2.0f, handleY - spread * h / 2.0f);
        g.strokePath (handle, juce::PathStrokeType (handleWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else
    {
        // A zero-length stroke draws nothing; its rounded ends would make this dot.
        g.fillEllipse (w / 2.0f - handleWidth / 2.0f, handleY - handleWidth / 2.0f, handleWidth, handleWidth);
    }

    // A negative position means the playhead is on another step; the line spans the full step and
    // the dot sits at playheadValue.
    if (playheadPosition >= 0.0f)
    {
        const auto x = w * playheadPosition;
        const auto dot = 8.0f * stroke;
        g.setColour (juce::Colour (0xffeee2df));
        g.fillRect (x - stroke / 2.0f, 0.0f, stroke, (float) getHeight());
        g.fillEllipse (x - dot / 2.0f, (1.0f - playheadValue) * h - dot / 2.0f, dot, dot);
    }
}
