/*
 * Lays out the stretched sample content: the waveforms are added first so the read heads and
 * control view stack over them, and the window ignores clicks while its children may take them.
 */
#include "periphery/sample/SampleWindow.h"

SampleWindow::SampleWindow (SampleControlViewDelegate* controlDelegate)
    : readHeads (std::make_unique<SampleReadHeadsView>()),
      controlView (std::make_unique<SampleControlView> (controlDelegate))
{
    setInterceptsMouseClicks (false, true);

    for (int i = 0; i < waveformCount; ++i)
    {
        waveforms.push_back (std::make_unique<SampleWaveform>());
        addAndMakeVisible (*waveforms.back());
    }

    addAndMakeVisible (*readHeads);
    addAndMakeVisible (*controlView);
}

void SampleWindow::resized()
{
    // Clamped to the waveforms that exist; 0 skips the lanes. Height 200 with 2 shown gives lanes
    // at 0 and 100.
    const auto shown = juce::jlimit (0, (int) waveforms.size(), shownCount);

    if (shown > 0)
    {
        const auto laneHeight = (float) getHeight() / (float) shown;

        for (int i = 0; i < shown; ++i)
            waveforms[(size_t) i]->setBounds (0, (int) ((float) i * laneHeight), getWidth(), (int) laneHeight);
    }

    readHeads->setBounds (getLocalBounds());
    controlView->setBounds (getLocalBounds());
}
