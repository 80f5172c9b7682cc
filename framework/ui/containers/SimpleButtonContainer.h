#pragma once

#include "containers/UIContainer.h"
#include "lookandfeel/ButtonLookAndFeel.h"

#include <memory>
#include <string>

class Parameter;
class SimpleButtonContainer;

/** Receives the presses of a SimpleButtonContainer. Message thread. */
class SimpleButtonContainerDelegate
{
public:
    virtual ~SimpleButtonContainerDelegate() = default;
    virtual void buttonPressed (SimpleButtonContainer* container) = 0;
};

/** A push button showing its name unchanged (no caption row); a press is
    reported to the delegate and writes nothing. Not polled. */
class SimpleButtonContainer : public UIContainer,
                              public juce::Button::Listener
{
public:
    SimpleButtonContainer (Parameter* parameter, std::string name);
    ~SimpleButtonContainer() override;

    void attach (juce::AudioProcessorValueTreeState&) override {}
    void setAccentColour (juce::Colour c) override;
    void setDimmed (bool shouldBeDimmed) override;
    void resized() override;

    void buttonClicked (juce::Button*) override;

    SimpleButtonContainerDelegate* buttonDelegate = nullptr;
    std::unique_ptr<juce::TextButton> button;
    ButtonLookAndFeel lookAndFeel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleButtonContainer)
};
