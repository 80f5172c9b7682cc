#pragma once

#include "views/UIView.h"

#include <vector>

/**
    Read-head lines and dots over the waveforms, filled by a product's
    playback code (empty here). Alphas outside 0..1 are clamped. Lets mouse
    clicks pass through. Message thread only.
*/
class SampleReadHeadsView : public UIView
{
public:
    struct ReadHead
    {
        float position;
        float alpha;
    };

    struct Dot
    {
        int lane;
        float x;
        float y;
        float alpha;
    };

    SampleReadHeadsView();

    void paint (juce::Graphics& g) override;

    size_t laneCount = 2;
    std::vector<ReadHead> readHeads;
    std::vector<Dot> dots;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleReadHeadsView)
};
