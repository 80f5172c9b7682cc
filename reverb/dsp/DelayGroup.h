#pragma once

#include "ProcessBlock.h"
#include "ReverbGeometry.h"
#include "SampleBuffer.h"

#include <array>
#include <memory>
#include <vector>

namespace TavrixDSP
{
/** One line of a group with its nominal delay and its per-sample delays (ms) for the current block. */
template <typename Line>
struct DelayGroupEntry
{
    std::unique_ptr<Line> line;
    float delayMs = 0.0f;
    SampleBuffer delays;
};

/**
    A set of delay lines with their nominal delay times. The owner writes each
    entry's `delays` (ms per sample) before a block and reads the lines at them.
    The constructor and prepare allocate; reset and setMinimumDelay do not.
*/
template <typename Line>
class DelayGroup : public ProcessBlock
{
public:
    DelayGroup (float maxDelayMs, const std::array<float, 4>& nominalDelaysMs)
    {
        for (const auto delay : nominalDelaysMs)
        {
            DelayGroupEntry<Line> entry;
            entry.line = std::make_unique<Line> (maxDelayMs);
            entry.delayMs = delay;
            entry.delays = createSampleBuffer (delay);
            lines.push_back (std::move (entry));
        }
    }

    ~DelayGroup() override
    {
        for (auto& entry : lines)
            freeSampleBuffer (entry.delays);
    }

    void prepare (int newNumChannels, double newSampleRate) override
    {
        ProcessBlock::prepare (newNumChannels, newSampleRate);
        for (auto& entry : lines)
            entry.line->prepare (newNumChannels, newSampleRate);
    }

    void reset() override
    {
        for (auto& entry : lines)
            entry.line->reset();
    }

    /** Sets the shortest read delay, in samples, of every line. */
    virtual void setMinimumDelay (float samples)
    {
        for (auto& entry : lines)
            entry.line->setMinimumDelay (samples);
    }

    std::vector<DelayGroupEntry<Line>> lines;
    std::uint64_t count = 4;
};
} // namespace TavrixDSP
