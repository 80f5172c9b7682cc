/*
 * Feeds a DoubleCompressorWindow its two threshold parameters, its live level and the shared meter
 * switch. Each polled refresh lets the window compare its drawn copies with those sources and
 * repaint on change, and right clicks send both thresholds to the delegate for editing.
 */
#include "periphery/compressor/DoubleCompressorViewContainer.h"

#include "periphery/compressor/CompressorParameters.h"

DoubleCompressorViewContainer::DoubleCompressorViewContainer (ParameterBase* display, Parameter* upper, Parameter* lower, std::string name)
    : UIContainer (display, std::move (name)),
      window (std::make_unique<DoubleCompressorWindow>()),
      upperParameter (upper),
      lowerParameter (lower)
{
    // The window reads the switch through this pointer, so a change here shows at its next paint.
    window->meterShown = &meterShown;
    addAndMakeVisible (*window);
    polled = true;
}

DoubleCompressorViewContainer::~DoubleCompressorViewContainer() = default;

void DoubleCompressorViewContainer::resized()
{
    UIContainer::resized();
    window->setBounds (getContentBounds());
}

void DoubleCompressorViewContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    window->valueTreeState = &state;
    window->upperParameter = CompressorParameters::findFloat (state, upperParameter);
    window->lowerParameter = CompressorParameters::findFloat (state, lowerParameter);

    // Only the level is needed, so one declared live value suffices.
    liveLevel = CompressorParameters::findLiveValues (state, parameter, 1);

    // The window's pointer is replaced only when a level was found.
    if (liveLevel != nullptr)
        window->liveLevel = liveLevel;
}

void DoubleCompressorViewContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    window->viewColour = c;
}

void DoubleCompressorViewContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    // The window fades its white and its curve while dimmed.
    window->dimmed = shouldBeDimmed;
}

void DoubleCompressorViewContainer::refresh()
{
    // Unlike the single view, the container itself is not repainted here.
    if (window->pullSources())
        window->repaint();
}

void DoubleCompressorViewContainer::mouseDown (const juce::MouseEvent& event)
{
    // Only right clicks act here, and only when a delegate can receive the entries.
    if (! event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    // Upper first; makeEntries drops either one when it is null.
    sendControlEditorEntries (CompressorParameters::makeEntries ({ upperParameter, lowerParameter }));
}
