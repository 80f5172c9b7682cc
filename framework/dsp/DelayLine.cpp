/*
 * Per-channel delay rings. prepare rebuilds one DelayBuffer and one DelayReader per channel.
 * process cuts each block into chunks; for every chunk it reads the delayed signal, forms the
 * feedback sum, writes that into the ring and returns the delayed output. The two scratch buffers,
 * out and scratch, are shared by every channel and chunk, so a chunk must finish before the next
 * one starts.
 */
#include "DelayLine.h"

#include "IppStandIn.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cstring>

DelayLine::DelayLine (float maxMs)
    : maxDelayMs (maxMs),
      out (createSampleBuffer()),
      scratch (createSampleBuffer())
{
}

DelayLine::~DelayLine()
{
    freeSampleBuffer (out);
    freeSampleBuffer (scratch);
}

void DelayLine::prepare (int newNumChannels, double newSampleRate)
{
    ProcessBlock::prepare (newNumChannels, newSampleRate);

    buffers.clear();
    readers.clear();
    for (int ch = 0; ch < newNumChannels; ++ch)
    {
        buffers.push_back (std::make_unique<DelayBuffer> ((float) newSampleRate, maxDelayMs));
        readers.push_back (std::make_unique<DelayReader> ((float) newSampleRate));
    }
}

void DelayLine::reset()
{
    for (auto& b : buffers)
        b->clear();
}

void DelayLine::setMinimumDelay (float samples)
{
    for (auto& r : readers)
        r->minimumDelay = samples;
}

void DelayLine::read (const float* delaysSeconds, float* destination, int n, std::uint64_t channel)
{
    // Channels past the prepared count are ignored, and destination is left untouched.
    if (channel < buffers.size())
        readers[channel]->read (delaysSeconds, destination, *buffers[channel], n);
}

void DelayLine::readAtMs (const float* delaysMs, float* destination, int n, std::uint64_t channel)
{
    // The reader scales each delay to seconds as it goes (the same rounding as a pass of its own).
    if (channel < buffers.size())
        readers[channel]->read (delaysMs, destination, *buffers[channel], n, 0.001f);
}

void DelayLine::write (const float* input, int n, std::uint64_t channel)
{
    if (channel < buffers.size())
        buffers[channel]->write (input, n);
}

void DelayLine::process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const DelayLineParameters* params)
{
    if (channel >= buffers.size())
        return;

    // Every read lies at least 65 samples back, so chunks of up to 64 samples
    // only ever read samples that are already written, whatever the host block.
    const auto step = std::max<std::uint64_t> (1, std::min<std::uint64_t> (blockStep, 64));
    for (std::uint64_t start = 0; start < numSamples; start += step)
    {
        // Each chunk gets a copy of the parameters, with its per-sample pointers advanced to the
        // chunk's start. Fixed delay and feedback values carry over unchanged.
        auto chunk = *params;
        if (chunk.useDelayBuffer && chunk.delayBuffer != nullptr)
            chunk.delayBuffer += start;
        if (chunk.feedbackBuffer != nullptr)
            chunk.feedbackBuffer += start;

        // The last chunk is shorter: 150 samples with a step of 64 run as 64, 64 and 22.
        processChunk (buffer + start, (int) std::min (step, numSamples - start), channel, chunk);
    }
}

void DelayLine::processChunk (float* buffer, int n, std::uint64_t channel, const DelayLineParameters& p)
{
    const bool modulated = p.useDelayBuffer && p.delayBuffer != nullptr;

    // scratch first holds the delays in seconds for the read. It is then overwritten with the
    // signal to be written.
    if (modulated)
        ippsMulC_32f (p.delayBuffer, 0.001f, scratch.data, n);
    else
        ippsSet_32f (p.delayMs * 0.001f, scratch.data, n);

    read (scratch.data, out.data, n, channel);

    // Per-sample feedback is used only when the delay is per sample too. Otherwise the chunk's
    // first feedback sample, or the fixed value, applies to the whole chunk.
    if (modulated && p.feedbackBuffer != nullptr)
    {
        vectorMultiplyAdd (out.data, p.feedbackBuffer, buffer, scratch.data, n);
    }
    else
    {
        const float fb = p.useFeedbackBuffer && p.feedbackBuffer != nullptr ? p.feedbackBuffer[0] : p.feedback;

        // With zero feedback the scale is skipped. The ring gets the input or, with loopDelayed,
        // the delayed signal itself.
        if (fb != 0.0f)
        {
            vectorScaleAdd (out.data, fb, buffer, scratch.data, n);
        }
        else
        {
            std::memcpy (scratch.data, p.loopDelayed ? out.data : buffer, (size_t) n * sizeof (float));
        }
    }

    // The reader has already advanced by n in either branch. Only the write branch moves the
    // ring's writePos.
    if (p.write)
    {
        write (scratch.data, n, channel);
        std::memcpy (buffer, out.data, (size_t) n * sizeof (float));
    }
    else
    {
        std::memcpy (buffer, scratch.data, (size_t) n * sizeof (float));
    }
}

void DelayLine::processSingle (float* buffer, std::uint64_t numSamples, const float* delaysMs)
{
    if (buffers.empty())
        return;

    // Each chunk of at most 64 samples is read before it is written, since read takes n <= 64.
    // Only channel 0 is touched.
    for (std::uint64_t start = 0; start < numSamples; start += 64)
    {
        const auto n = (int) std::min<std::uint64_t> (64, numSamples - start);
        readAtMs (delaysMs + start, out.data, n, 0);
        write (buffer + start, n, 0);
        std::memcpy (buffer + start, out.data, (size_t) n * sizeof (float));
    }
}
