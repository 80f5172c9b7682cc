/*
 * Feeds a CompressorWindow: attach wires the state, the five live-value pointers and the two drag
 * parameters into the window, and each polled refresh lets the window pull the live values and
 * repaint on change.
 */
#include "periphery/compressor/CompressorViewContainer.h"

#include "periphery/compressor/CompressorParameters.h"

CompressorViewContainer::CompressorViewContainer (ParameterBase* display, Parameter* along, Parameter* across, std::string name)
    : UIContainer (display, std::move (name)),
      window (std::make_unique<CompressorWindow>()),
      alongParameter (along),
      acrossParameter (across)
{
    addAndMakeVisible (*window);
    polled = true;
}

CompressorViewContainer::~CompressorViewContainer() = default;

void CompressorViewContainer::resized()
{
    UIContainer::resized();
    window->setBounds (getContentBounds());
}

void CompressorViewContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    window->valueTreeState = &state;

    // Five consecutive floats: threshold, slope, knee, level and make-up. When fewer are declared
    // the pointers stay null, and pullLiveValues then returns false.
    if (auto* live = CompressorParameters::findLiveValues (state, parameter, 5))
    {
        window->liveThreshold = live;
        window->liveSlope = live + 1;
        window->liveKnee = live + 2;
        window->liveLevel = live + 3;
        window->liveMakeUp = live + 4;
    }

    // A missing or non-float parameter leaves the pointer null, and drags then skip that axis.
    window->alongParameter = CompressorParameters::findFloat (state, alongParameter);
    window->acrossParameter = CompressorParameters::findFloat (state, acrossParameter);
}

void CompressorViewContainer::setAccentColour (juce::Colour c)
{
    UIContainer::setAccentColour (c);
    // The accent colour also draws the window's curve and fill.
    window->viewColour = c;
}

void CompressorViewContainer::refresh()
{
    // The container repaints on every tick, the window only when a live value changed.
    repaint();

    if (window->pullLiveValues())
        window->repaint();
}
