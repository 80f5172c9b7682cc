/*
 * Wraps a two-thumb view for a low and a high frequency parameter. attach resolves both
 * parameters, registers as their listener and pushes their current values once. parameterChanged,
 * on any thread, stores a value as the view's note-scale position and sets dirty, and refresh
 * repaints on the message thread only when dirty was set. The destructor detaches the listeners
 * before the view goes.
 */
#include "periphery/doubleslider/DoubleSliderContainer.h"

#include "Parameter.h"
#include "containers/CaptionText.h"
#include "containers/ParameterWriter.h"
#include "periphery/dropdown/DesignValueColour.h"

DoubleSliderContainer::DoubleSliderContainer (Parameter* low, Parameter* high, std::string name, std::vector<float> values)
    : UIContainer (low, std::move (name)),
      view (std::make_unique<DoubleSliderView>())
{
    addAndMakeVisible (*view);
    polled = true;

    view->lowDescription = low;
    view->highDescription = high;
    // Bounds are taken from the descriptions once; their parameter IDs are what attach looks up
    // and parameterChanged compares against.
    view->lowBounds = std::make_unique<ParameterBounds> (ParameterBounds::from (low));
    view->highBounds = std::make_unique<ParameterBounds> (ParameterBounds::from (high));

    // A shorter design list keeps the view's own colours for the regions it does not name.
    for (size_t i = 0; i < values.size() && i < view->regionColours.size(); ++i)
        view->regionColours[i] = colourFromDesignValue (values[i]);
}

DoubleSliderContainer::~DoubleSliderContainer()
{
    // First: parameterChanged may arrive from another thread until the listeners are gone.
    if (state != nullptr)
        for (const auto* bounds : { view->lowBounds.get(), view->highBounds.get() })
            if (! bounds->parameterID.empty())
                state->removeParameterListener (bounds->parameterID, this);

    // The view is released only after the listeners are removed, because parameterChanged writes
    // through it.
    view.reset();
}

void DoubleSliderContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    const auto& lowID = view->lowBounds->parameterID;
    const auto& highID = view->highBounds->parameterID;

    // An empty ID leaves that edge without a parameter and without a listener.
    view->lowParameter = lowID.empty() ? nullptr : stateToUse.getParameter (lowID);
    view->highParameter = highID.empty() ? nullptr : stateToUse.getParameter (highID);

    for (const auto& id : { lowID, highID })
        if (! id.empty())
            stateToUse.addParameterListener (id, this);

    state = &stateToUse;
    view->valueTreeState = &stateToUse;

    // Pushes the current values through the listener path so the thumbs start at the stored values
    // instead of at 0.
    if (view->lowParameter != nullptr)
        parameterChanged (lowID, readPlainValue (view->lowParameter));

    if (view->highParameter != nullptr)
        parameterChanged (highID, readPlainValue (view->highParameter));
}

void DoubleSliderContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    // An ID matching neither edge still marks the view dirty.
    if (parameterID == juce::StringRef (view->lowBounds->parameterID.c_str()))
        DoubleSliderView::normaliseFrequency (newValue, view->low, *view->lowBounds);
    else if (parameterID == juce::StringRef (view->highBounds->parameterID.c_str()))
        DoubleSliderView::normaliseFrequency (newValue, view->high, *view->highBounds);

    view->dirty.store (true, std::memory_order_release);
}

void DoubleSliderContainer::refresh()
{
    // Acquire pairs with the release in parameterChanged, so the repaint sees the stored
    // positions.
    if (view->dirty.exchange (false, std::memory_order_acquire))
        view->repaint();
}

void DoubleSliderContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    // The view fades its middle region when dimmed.
    view->dimmed = shouldBeDimmed;
}

void DoubleSliderContainer::resized()
{
    UIContainer::resized();
    view->setBounds (getContentBounds());
}

void DoubleSliderContainer::mouseDown (const juce::MouseEvent& event)
{
    // Only a right click with a delegate goes to the control editor.
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    sendControlEditorEntries ({ { juce::String (captionFromIdentifier (view->lowBounds->parameterID)), view->lowDescription },
                                { juce::String (captionFromIdentifier (view->highBounds->parameterID)), view->highDescription } });
}
