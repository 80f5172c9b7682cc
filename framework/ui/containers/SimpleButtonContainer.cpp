/*
 * Wraps a text button that reports clicks to an optional delegate, and mirrors the container's
 * accent colour and dimming into its look-and-feel.
 */
#include "containers/SimpleButtonContainer.h"

#include "Parameter.h"

SimpleButtonContainer::SimpleButtonContainer (Parameter* p, std::string name)
    : UIContainer (p, name),
      button (std::make_unique<juce::TextButton>())
{
    addAndMakeVisible (*button);
    button->setLookAndFeel (&lookAndFeel);
    // name is still intact here because the UIContainer constructor took a copy of it.
    button->setButtonText (name);
    lookAndFeel.dimmed = dimmed;
    setCaptionVisible (false);
    button->addListener (this);
}

SimpleButtonContainer::~SimpleButtonContainer()
{
    // The listener and look-and-feel are removed before the button member is freed after this
    // body.
    button->removeListener (this);
    button->setLookAndFeel (nullptr);
}

void SimpleButtonContainer::buttonClicked (juce::Button*)
{
    if (buttonDelegate != nullptr)
        buttonDelegate->buttonPressed (this);
}

void SimpleButtonContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    lookAndFeel.accentColour = c;
}

void SimpleButtonContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    lookAndFeel.dimmed = shouldBeDimmed;
}

void SimpleButtonContainer::resized()
{
    UIContainer::resized();
    button->setBounds (getContentBounds()); // no caption row: the margins alone
}
