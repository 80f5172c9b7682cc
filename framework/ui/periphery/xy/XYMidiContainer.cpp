/*
 * Gives the XY pad an optional hold switch. The constructor builds the switch only when a hold
 * parameter exists. attach binds it, listens to its ID and passes the current hold to the view.
 * parameterChanged only stores hold changes in atomics, and refresh applies them before refreshing
 * the view and the switch. Colour, dimming and layout reach the switch when it exists.
 */
#include "periphery/xy/XYMidiContainer.h"


#include <cmath>

XYMidiContainer::XYMidiContainer (Parameter* xParameter, Parameter* yParameter, Parameter* holdParameter, std::string name)
    : XYControlContainer<XYMidiView> (xParameter, yParameter, name)
{
    polled = true;

    if (holdParameter == nullptr)
        return;

    holdSwitch = std::make_unique<OnOffContainer> (holdParameter, name, std::vector<std::string> { "HOLD", "HOLD" });
    holdSwitch->setCaptionVisible (false);
    addAndMakeVisible (*holdSwitch);
}

XYMidiContainer::~XYMidiContainer()
{
    detach();

    if (holdState != nullptr && holdSwitch != nullptr)
        holdState->removeParameterListener (holdSwitch->parameter->parameterID, this);

    // The switch is destroyed only after its ID was used to remove the listener.
    holdSwitch.reset();
}

void XYMidiContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    XYControlContainer<XYMidiView>::attach (stateToUse);

    if (holdSwitch == nullptr)
        return;

    holdSwitch->attach (stateToUse);
    holdState = &stateToUse;
    const auto& holdID = holdSwitch->parameter->parameterID;
    stateToUse.addParameterListener (holdID, this);

    // The normalised value is rounded, so 0.4 means off and 0.6 means on.
    if (auto* target = stateToUse.getParameter (holdID))
        view->setHold (std::lround (target->getValue()) != 0);
}

void XYMidiContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (holdSwitch != nullptr && parameterID == juce::String (holdSwitch->parameter->parameterID))
    {
        // setHold may write the pad's parameters, which belongs on the message thread.
        pendingHold = std::lround (newValue) != 0;
        // The value is stored before the flag, so a refresh that sees the flag also reads the new
        // value.
        holdPending = true;
    }

    XYControlContainer<XYMidiView>::parameterChanged (parameterID, newValue);
}

void XYMidiContainer::refresh()
{
    // Several changes between refreshes collapse into one, and the latest value wins.
    if (holdPending.exchange (false))
        view->setHold (pendingHold.load());

    view->refresh();

    if (holdSwitch != nullptr)
        holdSwitch->refresh();
}

void XYMidiContainer::setAccentColour (juce::Colour c)
{
    XYControlContainer<XYMidiView>::setAccentColour (c);

    if (holdSwitch != nullptr)
        holdSwitch->setAccentColour (c);
}

void XYMidiContainer::setDimmed (bool shouldBeDimmed)
{
    XYControlContainer<XYMidiView>::setDimmed (shouldBeDimmed);

    if (holdSwitch != nullptr)
        holdSwitch->setDimmed (shouldBeDimmed);
}

void XYMidiContainer::resized()
{
    UIContainer::resized();

    const auto area = getContentArea();
    const auto left = area.getX(), top = area.getY(), w = area.getWidth(), h = area.getHeight();

    view->setBounds ((int) left, (int) top, (int) w, (int) h);

    // The switch takes the bottom-right tenth of the width and 15% of the height: a 400 × 300 pad
    // puts it at +360, +255 with a size of 40 × 45.
    if (holdSwitch != nullptr)
        holdSwitch->setBounds ((int) (left + 0.9f * w), (int) (top + 0.85f * h), (int) (0.1f * w), (int) (0.15f * h));
}
