/*
 * Keeps a switch container in step with its parameter through a state listener: attach unregisters
 * any earlier state, registers on the new one, caches its ranged parameter and delivers the
 * current value once. The destructor detaches. The colour and dimming setters mirror their values
 * into the button look-and-feel.
 */
#include "containers/SwitchContainerBase.h"

#include "ParameterBase.h"
#include "containers/ParameterWriter.h"

SwitchContainerBase::SwitchContainerBase (ParameterBase* p, std::string name)
    : UIContainer (p, std::move (name))
{
    // Copies the base defaults so the look-and-feel matches the container before any setter runs.
    lookAndFeel.accentColour = accentColour;
    lookAndFeel.dimmed = dimmed;
    polled = true;
}

SwitchContainerBase::~SwitchContainerBase()
{
    detach();
}

void SwitchContainerBase::detach()
{
    if (state != nullptr && parameter != nullptr)
        state->removeParameterListener (parameter->parameterID, this);

    state = nullptr;
}

void SwitchContainerBase::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    if (parameter == nullptr)
        return;

    detach();
    state = &stateToUse;
    state->addParameterListener (parameter->parameterID, this);
    rangedParameter = state->getParameter (parameter->parameterID);

    if (rangedParameter != nullptr)
        parameterChanged (parameter->parameterID, readPlainValue (rangedParameter));
}

void SwitchContainerBase::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    lookAndFeel.accentColour = c;
}

void SwitchContainerBase::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    lookAndFeel.dimmed = shouldBeDimmed;
    repaint();
}
