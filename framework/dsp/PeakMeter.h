#pragma once

#include "ProcessBlock.h"
#include "SampleBuffer.h"

/**
    Sliding-window peak level per channel (two channels at most): the largest
    magnitude among the last `windowLength` samples (at most 4096), in decibels,
    offset by +100 and floored at 0 when `addOffset` is set. The window starts
    silent.

    The constructor allocates; process allocates nothing. `level` holds the
    published reading, a plain float that a display may poll from another thread.
*/
class PeakMeter : public MultiChannelProcessBlock<ProcessBlockParameters>
{
public:
    PeakMeter();
    ~PeakMeter() override;

    void process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const ProcessBlockParameters* params) override;

    static constexpr int maxChannels = 2;

    std::uint64_t windowLength = 1024;
    /** The last `windowLength` samples per channel, kept as a ring. */
    SampleBuffer window[maxChannels];
    float level[maxChannels] = { -120.0f, -120.0f };
    bool addOffset = true;

private:
    static constexpr std::uint64_t segmentLength = 64;
    static constexpr std::uint64_t maxSegments = sampleBufferSize / segmentLength;

    void restartWindows (std::uint64_t length);
    /** Recomputes the peaks of the segments that overlap ring positions [from, to). */
    void rescanSegments (std::uint64_t channel, std::uint64_t from, std::uint64_t to);

    // Peak magnitude per 64-sample segment of the ring, so that a block only
    // rescans the segments it wrote instead of the whole window.
    float segmentPeak[maxChannels][maxSegments] = {};
    std::uint64_t writePosition[maxChannels] = {};
    std::uint64_t activeLength = 0;
};
