#pragma once

#include <cstdint>

/** The empty per-call parameter record, for blocks that take no settings per call. */
struct ProcessBlockParameters
{
};

/**
    Base of every DSP object of the engine: prepared with a channel count and a
    sample rate, then processing float blocks in place.

    prepare may allocate, so call it before processing starts, never from the
    audio thread while it runs. Blocks own raw work buffers and are therefore
    neither copyable nor movable.
*/
class ProcessBlock
{
public:
    ProcessBlock() = default;
    ProcessBlock (const ProcessBlock&) = delete;
    ProcessBlock& operator= (const ProcessBlock&) = delete;
    virtual ~ProcessBlock() = default;

    virtual void prepare (int newNumChannels, double newSampleRate)
    {
        numChannels = newNumChannels;
        sampleRate = newSampleRate;
    }

    /** Clears processing state; never allocates. */
    virtual void reset() {}

    double sampleRate = 44100.0;
    int numChannels = 2;
    /** Chunk length used where a block updates its settings from per-sample parameters. */
    std::uint64_t blockStep = 64;
};

/** A block processing one channel's samples in place per call. */
template <typename Parameters>
class MultiChannelProcessBlock : public ProcessBlock
{
public:
    virtual void process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const Parameters* params) = 0;
};

/** A block processing a single stream of samples in place per call. */
template <typename Parameters>
class MonoProcessBlock : public ProcessBlock
{
public:
    virtual void process (float* buffer, std::uint64_t numSamples, const Parameters* params) = 0;
};
