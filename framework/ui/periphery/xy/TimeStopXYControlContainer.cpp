/*
 * Connects the time-stop view's gate to the state. The constructor hands the gate description and
 * its bounds to the view. attach binds the gate and listens to its ID, and the destructor removes
 * that listener.
 */
#include "periphery/xy/TimeStopXYControlContainer.h"

TimeStopXYControlContainer::TimeStopXYControlContainer (Parameter* xParameter, Parameter* yParameter, Parameter* gateParameter, std::string name)
    : XYControlContainer<TimeStopXYControlView> (xParameter, yParameter, std::move (name))
{
    view->gateDescription = gateParameter;
    *view->gateBounds = ParameterBounds::from (gateParameter);
}

TimeStopXYControlContainer::~TimeStopXYControlContainer()
{
    detach();

    // gateState is set only when attach registered the listener, so the removal matches a
    // registration.
    if (gateState != nullptr)
        gateState->removeParameterListener (view->gateBounds->parameterID, this);
}

void TimeStopXYControlContainer::attach (juce::AudioProcessorValueTreeState& stateToUse)
{
    XYControlContainer<TimeStopXYControlView>::attach (stateToUse);
    view->attachGate (stateToUse);

    if (view->gateDescription != nullptr)
    {
        gateState = &stateToUse;
        stateToUse.addParameterListener (view->gateBounds->parameterID, this);
    }
}
