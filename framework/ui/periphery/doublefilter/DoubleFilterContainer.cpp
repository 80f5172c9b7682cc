/*
 * Hosts a DoubleFilterView and binds it to the state. attach resolves both filters' parameters by
 * ID, registers as their listener, attaches the optional switches, seeds the handles and switch
 * states from current values and gives the view six live-value pointers. Listener callbacks go
 * straight to the view. refresh, on the message thread, redraws the view and refreshes the
 * switches. Colour and dimming changes are pushed into the view and the switches and mark the view
 * dirty.
 */
#include "periphery/doublefilter/DoubleFilterContainer.h"

#include "Parameter.h"
#include "containers/CaptionText.h"
#include "containers/LiveValueSource.h"
#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"

DoubleFilterContainer::DoubleFilterContainer (const DoubleFilterRecord& recordA, const DoubleFilterRecord& recordB, std::string name)
    : UIContainer (recordA.frequency, std::move (name)),
      view (std::make_unique<DoubleFilterView> (recordA, recordB))
{
    addAndMakeVisible (*view);
    polled = true;
    // Runs in the constructor so the view and the switches carry the derived filter colours from
    // the start.
    setAccentColour (accentColour);
}

DoubleFilterContainer::~DoubleFilterContainer()
{
    // First: parameterChanged may arrive from another thread until the listeners are gone.
    if (state != nullptr)
        forEachSlot ([this] (const ParameterBounds& bounds)
                     { state->removeParameterListener (bounds.parameterID, this); });

    view.reset();
}

void DoubleFilterContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    // Re-attaching first drops the listeners on the previous state, so none are left pointing at
    // this object.
    if (state != nullptr)
        forEachSlot ([this] (const ParameterBounds& bounds)
                     { state->removeParameterListener (bounds.parameterID, this); });

    for (const auto isA : { true, false })
    {
        const auto& bounds = isA ? view->boundsA : view->boundsB;
        auto& parameters = isA ? view->parametersA : view->parametersB;

        for (size_t slot = 0; slot < bounds.size(); ++slot)
            parameters[slot] = bounds[slot] != nullptr ? stateToUse.getParameter (bounds[slot]->parameterID) : nullptr;
    }

    state = &stateToUse;
    forEachSlot ([this] (const ParameterBounds& bounds)
                 { state->addParameterListener (bounds.parameterID, this); });

    for (auto* button : { view->switchA.get(), view->switchB.get() })
        if (button != nullptr)
            button->attach (stateToUse);

    view->valueTreeState = &stateToUse;

    for (const auto isA : { true, false })
    {
        const auto& parameters = isA ? view->parametersA : view->parametersB;

        if (view->hasSwitch (isA))
            (isA ? view->normalisedA : view->normalisedB).switchedOn = readPlainValue (parameters[DoubleFilterView::switchSlot]) >= 0.5f;

        // The handles start where the parameters are.
        for (const auto slot : { DoubleFilterView::frequencySlot, DoubleFilterView::levelSlot })
            if (parameters[(size_t) slot] != nullptr)
                view->updateFromParameter (parameters[(size_t) slot]->paramID, readPlainValue (parameters[(size_t) slot]));
    }

    // Live values come through the processor; if the link is empty, every live source is null.
    const LiveValueLink live (stateToUse.processor);

    for (const auto isA : { true, false })
    {
        const auto& descriptions = isA ? view->descriptionsA : view->descriptionsB;
        // Sources 0 to 2 belong to filter A and 3 to 5 to filter B, each in the slot order of the
        // descriptions.
        const auto first = isA ? 0 : 3;

        for (size_t slot = 0; slot < 3; ++slot)
            view->liveSources[(size_t) first + slot] = live && descriptions[slot] != nullptr ? live.getLiveValues (descriptions[slot]->index) : nullptr;
    }

    // Forces the next refresh to redraw even if no parameter changes.
    view->dirty = true;
}

void DoubleFilterContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    view->updateFromParameter (parameterID, newValue);
}

void DoubleFilterContainer::refresh()
{
    view->refresh();

    for (auto* button : { view->switchA.get(), view->switchB.get() })
        if (button != nullptr)
            button->refresh();
}

void DoubleFilterContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);

    // shadeFactor is about 5/6: filter B gets the channels scaled by it, and filter A gets the
    // colour moved toward white by it.
    const auto darker = ColourRules::scaleChannels (c, shadeFactor);
    const auto lighter = ColourRules::towardsWhite (c, shadeFactor);

    view->viewColour = c;
    view->colourB = darker;
    view->colourA = lighter;
    view->dirty = true;

    if (view->switchB != nullptr)
        view->switchB->setAccentColour (darker);

    if (view->switchA != nullptr)
        view->switchA->setAccentColour (lighter);
}

void DoubleFilterContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    view->dimmed = shouldBeDimmed;

    for (auto* button : { view->switchA.get(), view->switchB.get() })
        if (button != nullptr)
            button->setDimmed (shouldBeDimmed);

    view->dirty = true;
}

void DoubleFilterContainer::resized()
{
    UIContainer::resized();
    view->setBounds (getContentBounds());
}

void DoubleFilterContainer::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    std::vector<ControlEditorEntry> entries;

    // false comes first, so filter B's frequency is listed before A's; a filter without frequency
    // bounds adds no entry.
    for (const auto isA : { false, true })
    {
        const auto& bounds = (isA ? view->boundsA : view->boundsB)[DoubleFilterView::frequencySlot];

        if (bounds != nullptr)
            entries.emplace_back (juce::String (captionFromIdentifier (bounds->parameterID)), (isA ? view->descriptionsA : view->descriptionsB)[DoubleFilterView::frequencySlot]);
    }

    sendControlEditorEntries (std::move (entries));
}
