/*
 * Wraps one compressor band view in a captioned container. attach resolves the thresholds and
 * ratios to float parameters for the view and registers as their listener. The parent calls
 * refresh on each tick, which copies two live floats into the view and repaints when they or the
 * dirty flag changed. Listener callbacks only set the atomic flag, so all view access stays on the
 * message thread.
 */
#include "periphery/compressor/MultibandCompressorBandContainer.h"

#include "Parameter.h"
#include "containers/LiveValueSource.h"
#include "periphery/compressor/CompressorParameters.h"

namespace
{
// A list shorter than index + 1 yields null, so a band built from a short list simply lacks that
// parameter.
Parameter* entryAt (const std::vector<Parameter*>& parameters, size_t index)
{
    return index < parameters.size() ? parameters[index] : nullptr;
}
} // namespace

// The view stores a reference to displayFlags, which the header declares before view, so the flags
// are constructed first.
MultibandCompressorBandContainer::MultibandCompressorBandContainer (std::vector<Parameter*> parameters, std::string name)
    : UIContainer (entryAt (parameters, 0), std::move (name)),
      view (std::make_unique<MultibandCompressorBandView> (displayFlags))
{
    addAndMakeVisible (*view);
    lowerThreshold = entryAt (parameters, 0);
    upperThreshold = entryAt (parameters, 1);
    // Ratios are taken only from a list of exactly four; with any other size both ratios stay
    // null.
    hasRatios = parameters.size() == 4;

    if (hasRatios)
    {
        lowerRatio = parameters[2];
        upperRatio = parameters[3];
    }
}

MultibandCompressorBandContainer::~MultibandCompressorBandContainer()
{
    // First: parameterChanged may arrive from another thread until the listeners are gone.
    if (state != nullptr)
        for (auto* p : listenedParameters())
            state->removeParameterListener (p->parameterID, this);

    view.reset();
}

std::vector<Parameter*> MultibandCompressorBandContainer::listenedParameters() const
{
    std::vector<Parameter*> listened;

    // Nulls are dropped, so attach and the destructor add and remove listeners for the same
    // present parameters.
    for (auto* p : { lowerThreshold, upperThreshold, lowerRatio, upperRatio })
        if (p != nullptr)
            listened.push_back (p);

    return listened;
}

void MultibandCompressorBandContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    view->valueTreeState = &stateToUse;

    for (auto* p : listenedParameters())
        stateToUse.addParameterListener (p->parameterID, this);

    // Stored so the destructor knows which state to remove the listeners from; while it is null
    // the destructor removes none.
    state = &stateToUse;
    view->lowerParameter = CompressorParameters::findFloat (stateToUse, lowerThreshold);
    view->upperParameter = CompressorParameters::findFloat (stateToUse, upperThreshold);
    view->lowerRatioParameter = CompressorParameters::findFloat (stateToUse, lowerRatio);
    view->upperRatioParameter = CompressorParameters::findFloat (stateToUse, upperRatio);
}

void MultibandCompressorBandContainer::parameterChanged (const juce::String&, float)
{
    // The release store pairs with the acquire exchange in refresh, and several changes between
    // ticks collapse into one repaint.
    dirty.store (true, std::memory_order_release);
}

void MultibandCompressorBandContainer::refresh()
{
    // liveSource[0] is the marker level and liveSource[1] the bar level; the view is repainted
    // only when either moved.
    if (liveSource != nullptr)
    {
        const auto marker = loadLiveValue (liveSource);
        const auto bar = loadLiveValue (liveSource + 1);

        if (marker != view->markerLevel || bar != view->barLevel)
        {
            view->markerLevel = marker;
            view->barLevel = bar;
            view->repaint();
        }
    }

    // exchange reads and clears the flag in one step, so a change arriving between a separate read
    // and clear cannot be lost.
    if (dirty.exchange (false, std::memory_order_acquire))
        view->repaint();
}

void MultibandCompressorBandContainer::resized()
{
    UIContainer::resized();
    view->setBounds (getContentBounds());
}

void MultibandCompressorBandContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    view->setViewColour (c);
}

void MultibandCompressorBandContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    view->dimmed = shouldBeDimmed;
}

void MultibandCompressorBandContainer::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    // Only a right click with a delegate gets here; the lower threshold is listed before the
    // upper.
    sendControlEditorEntries (CompressorParameters::makeEntries ({ lowerThreshold, upperThreshold }));
}
