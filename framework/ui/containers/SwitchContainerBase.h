#pragma once

#include "containers/UIContainer.h"
#include "lookandfeel/ButtonLookAndFeel.h"

#include <string>

/**
    Base of the switch containers that follow their parameter through a
    state listener: attach registers the listener, keeps the state's
    parameter for writes and reads, and delivers the current value once.
    parameterChanged may then run on any thread and must touch only atomics.
    Colour and dimming reach the button look-and-feel.
*/
class SwitchContainerBase : public UIContainer,
                            public juce::AudioProcessorValueTreeState::Listener
{
public:
    SwitchContainerBase (ParameterBase* parameter, std::string name);
    ~SwitchContainerBase() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour on the container and the look-and-feel (no repaint). */
    void setAccentColour (juce::Colour c) override;
    /** Stores the flag on the container and the look-and-feel and repaints. */
    void setDimmed (bool shouldBeDimmed) override;

    juce::AudioProcessorValueTreeState* state = nullptr;
    juce::RangedAudioParameter* rangedParameter = nullptr;
    ButtonLookAndFeel lookAndFeel;

protected:
    /** Removes the listener. Subclass destructors call it first, since
      parameterChanged may arrive from another thread until it is removed. */
    void detach();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchContainerBase)
};
