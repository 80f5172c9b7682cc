#pragma once

#include "DelayBuffer.h"
#include "DelayReader.h"
#include "ProcessBlock.h"
#include "SampleBuffer.h"

#include <memory>
#include <vector>

/** Delay (ms) and feedback, each one value or one per sample, and how the line is written. */
struct DelayLineParameters
{
    float delayMs = 0.0f;
    float* delayBuffer = nullptr;
    bool useDelayBuffer = false;
    float feedback = 0.0f;
    float* feedbackBuffer = nullptr;
    bool useFeedbackBuffer = false;
    /** Write the block into the ring and return the delayed signal; otherwise return what would be written. */
    bool write = true;
    /** Without feedback: write the delayed signal instead of the input. */
    bool loopDelayed = false;
};

/**
    A ring buffer per channel, written a block at a time, read with cubic
    interpolation at per-sample delays so that the delay can be modulated. The
    produced delay is 65 samples longer than the requested one.

    prepare allocates the rings (every prepare starts silent); process, read,
    write and reset allocate nothing and are audio-thread safe.
*/
class DelayLine : public MultiChannelProcessBlock<DelayLineParameters>
{
public:
    explicit DelayLine (float maxDelayMs);
    ~DelayLine() override;

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;
    /** Processes in chunks of at most `blockStep` samples, so every read finds samples already written. */
    void process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const DelayLineParameters* params) override;

    /** Channel 0 only: buffer = the block delayed by delaysMs (one per sample), then the input is written. */
    void processSingle (float* buffer, std::uint64_t numSamples, const float* delaysMs);

    /** Reads n samples at per-sample delays in seconds; call write with n samples afterwards. n <= 64. */
    void read (const float* delaysSeconds, float* destination, int n, std::uint64_t channel);
    /** As read, with the delays in milliseconds. */
    void readAtMs (const float* delaysMs, float* destination, int n, std::uint64_t channel);
    void write (const float* input, int n, std::uint64_t channel);
    void setMinimumDelay (float samples);

    float maxDelayMs;
    std::vector<std::unique_ptr<DelayBuffer>> buffers;
    std::vector<std::unique_ptr<DelayReader>> readers;
    SampleBuffer out;
    SampleBuffer scratch;

private:
    void processChunk (float* buffer, int n, std::uint64_t channel, const DelayLineParameters& params);
};
