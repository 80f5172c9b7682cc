/*
 * Places a waveshaper window inside the container's margins and passes colour and dimming to its
 * curve. At attach it resolves the window's two parameter descriptions into the state parameters
 * that its drag writes.
 */
#include "periphery/waveshaper/WaveshaperViewContainer.h"

#include "Parameter.h"

WaveshaperViewContainer::WaveshaperViewContainer (Parameter* p, std::string name, Parameter* vertical, Parameter* horizontal)
    : UIContainer (p, std::move (name)),
      window (std::make_unique<WaveshaperWindow>())
{
    window->verticalDescription = vertical;
    window->horizontalDescription = horizontal;
    addAndMakeVisible (*window);
}

WaveshaperViewContainer::~WaveshaperViewContainer()
{
    window.reset();
}

void WaveshaperViewContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    // The tree state is set even without parameters; the early return then leaves both pointers
    // null, which turns off the offset line and dragging.
    window->valueTreeState = &state;

    if (window->verticalDescription == nullptr || window->horizontalDescription == nullptr)
        return;

    window->verticalParameter = state.getParameter (window->verticalDescription->parameterID);
    // An unknown ID yields null here, and the window checks each pointer before use.
    window->horizontalParameter = state.getParameter (window->horizontalDescription->parameterID);
}

void WaveshaperViewContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    window->curveColour = c;
}

void WaveshaperViewContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    // Dimming affects only the curve; the grid, offset line and frame keep their colours.
    window->curveDimmed = shouldBeDimmed;
}

void WaveshaperViewContainer::resized()
{
    UIContainer::resized();

    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    // Example: a 300 × 200 container with margins of 10 gives a 280 × 180 window at (10, 10).
    window->setBounds ((int) left,
                       (int) top,
                       (int) ((float) getWidth() - (left + getRightMargin())),
                       (int) ((float) getHeight() - (top + getBottomMargin())));
}
