/*
 * Draws one parameter as a filled bar and edits it by mouse. A press opens a gesture and records
 * whether the value is above the range start. A drag past a small threshold writes the level under
 * the mouse. A release without a drag writes the opposite end. Host notifications only set a flag;
 * refresh, called by the container, turns that flag and any running flash into repaints.
 */
#include "periphery/sequencer/StepSequencerStep.h"

#include "Parameter.h"
#include "containers/ParameterWriter.h"
#include "metrics/DesignMetrics.h"
#include "periphery/sequencer/SequencerShapes.h"

#include <cmath>

StepSequencerStep::StepSequencerStep (Parameter* p)
    : UIContainer (p, p != nullptr ? p->parameterID : std::string())
{
    setName (p != nullptr ? juce::String (p->parameterID) : juce::String());
    // With no caption, the whole height is the bar.
    captionVisible = false;
    captionHeight = 0.0f;
    caption->setVisible (false);
}

StepSequencerStep::~StepSequencerStep()
{
    // Only a step that attached has registered a listener, hence the double check.
    if (treeState != nullptr && parameter != nullptr)
        treeState->removeParameterListener (parameter->parameterID, this);
}

void StepSequencerStep::attach (juce::AudioProcessorValueTreeState& state)
{
    if (parameter == nullptr)
        return;

    treeState = &state;
    state.addParameterListener (parameter->parameterID, this);
    // May be null if the state has no parameter with this ID; every reader below checks for that.
    rangedParameter = state.getParameter (parameter->parameterID);
}

void StepSequencerStep::parameterChanged (const juce::String&, float)
{
    changed = true;
}

void StepSequencerStep::refresh()
{
    // exchange reads and clears the flag in one step, so a change that arrives during the repaint
    // is kept for the next refresh.
    if (changed.exchange (false))
        repaint();

    // Each refresh advances the flash by one frame. With flashLength 10 the alpha falls from 0.8
    // in steps of 0.08, and the twelfth call stops the flash.
    if (flashing)
    {
        advanceFlash (flashing, flashCount, flashAlpha, flashLength);
        repaint();
    }
}

float StepSequencerStep::getNormalisedLevel() const
{
    if (rangedParameter == nullptr)
        return 0.0f;

    const auto& range = rangedParameter->getNormalisableRange();
    // Snapping before normalising keeps the bar on a legal value; a 0..10 range at 5 gives 0.5,
    // half the height.
    return range.convertTo0to1 (range.snapToLegalValue (readPlainValue (rangedParameter)));
}

void StepSequencerStep::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto v = getNormalisedLevel();

    g.setColour (colour.withAlpha ((juce::uint8) 0x66));
    // The bar fills from the bottom, so level v covers the lower v × h pixels.
    g.fillRect (0.0f, (1.0f - v) * h, w, v * h);

    g.setColour (colour);
    g.drawRect (0.0f, 0.0f, w, h, getStrokeWidth());

    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, flashAlpha)));
    g.fillAll();
}

void StepSequencerStep::writeNormalised (float normalised)
{
    if (rangedParameter == nullptr)
        return;

    const auto& range = rangedParameter->getNormalisableRange();
    // Example: 1.2 is clamped to 1 and writes the range end.
    gestures.write (rangedParameter, range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalised))));
}

void StepSequencerStep::mouseDown (const juce::MouseEvent& event)
{
    UIContainer::mouseDown (event);

    // Right clicks open no gesture; the same check in mouseDrag and mouseUp keeps them out of
    // editing.
    if (event.mods.isRightButtonDown())
        return;

    gestures.begin (treeState);
    dragged = false;
    downY = event.y;
    // "On" means above the range start, read at the press; the toggle on release uses this value,
    // not a dragged one.
    wasOn = rangedParameter != nullptr && readPlainValue (rangedParameter) > rangedParameter->getNormalisableRange().start;
}

void StepSequencerStep::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || getHeight() <= 0)
        return;

    const auto h = (float) getHeight();

    // The distance is rounded to whole pixels and must exceed 0.5 % of the height. With h = 200, 1
    // px gives exactly 0.005 and does not count, so 2 px are needed.
    if ((float) std::lround (std::abs ((float) (event.y - downY))) / h > 0.005f)
    {
        dragged = true;
        // The top edge writes 1 and the bottom edge 0; positions outside the step are clamped by
        // writeNormalised.
        writeNormalised (1.0f - (float) event.y / h);
    }
}

void StepSequencerStep::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    // A plain click toggles: a step that was on goes to 0 (range start), and one that was off goes
    // to 1 (range end).
    if (! dragged)
        writeNormalised (wasOn ? 0.0f : 1.0f);

    gestures.end();
}
