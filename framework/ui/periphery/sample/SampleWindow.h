#pragma once

#include "periphery/sample/SampleControlView.h"
#include "periphery/sample/SampleReadHeadsView.h"
#include "periphery/sample/SampleWaveform.h"
#include "views/UIView.h"

#include <memory>
#include <vector>

/**
    The wide content of the sample view that zooming stretches: one waveform
    per channel stacked in lanes, the read heads and the cursor strip over
    them. Clicks pass through everything but the cursors. Message thread only.
*/
class SampleWindow : public UIView
{
public:
    explicit SampleWindow (SampleControlViewDelegate* controlDelegate);

    void resized() override;

    int waveformCount = 2;
    /** How many waveforms (from the first) take a lane; the rest are hidden by the container. */
    int shownCount = 2;
    std::vector<std::unique_ptr<SampleWaveform>> waveforms;
    std::unique_ptr<SampleReadHeadsView> readHeads;
    std::unique_ptr<SampleControlView> controlView;
    bool shownCountChanged = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleWindow)
};
