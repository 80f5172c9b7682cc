/*
 * Measures a sliding-window peak per channel. Each call copies the block into the channel's ring
 * in steps no longer than the window. It then recomputes the peaks of only the 64-sample segments
 * those steps touched and takes the largest segment peak as the level in decibels. A change of
 * windowLength clears every channel's ring and peaks before new samples go in.
 */
#include "PeakMeter.h"

#include "IppStandIn.h"

#include <algorithm>
#include <cmath>
#include <iterator>

PeakMeter::PeakMeter()
{
    for (auto& w : window)
        w = createSampleBuffer();
}

PeakMeter::~PeakMeter()
{
    for (auto& w : window)
        freeSampleBuffer (w);
}

void PeakMeter::restartWindows (std::uint64_t length)
{
    activeLength = length;
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        ippsZero_32f (window[ch].data, (int) window[ch].size);
        std::fill (std::begin (segmentPeak[ch]), std::end (segmentPeak[ch]), 0.0f);
        writePosition[ch] = 0;
    }
}

void PeakMeter::rescanSegments (std::uint64_t channel, std::uint64_t from, std::uint64_t to)
{
    for (auto segment = from / segmentLength; segment * segmentLength < to; ++segment)
    {
        const auto start = segment * segmentLength;
        const auto end = std::min (start + segmentLength, activeLength);
        ippsMaxAbs_32f (window[channel].data + start, (int) (end - start), &segmentPeak[channel][segment]);
    }
}

void PeakMeter::process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const ProcessBlockParameters*)
{
    if (channel >= (std::uint64_t) maxChannels)
        return;

    // Clamps windowLength to 1..4096: 0 becomes 1, and 8000 becomes 4096.
    const auto length = std::min (std::max (windowLength, (std::uint64_t) 1), sampleBufferSize);
    if (length != activeLength)
        restartWindows (length);

    float* ring = window[channel].data;
    auto& position = writePosition[channel];

    // Each step is at most one window long, so it wraps the ring at most once.
    for (std::uint64_t start = 0; start < numSamples; start += length)
    {
        const auto k = std::min (length, numSamples - start);
        const auto stepStart = position;
        // Into the ring in at most two runs (the step is no longer than the ring).
        const auto firstRun = std::min (k, length - position);
        std::copy (buffer + start, buffer + start + firstRun, ring + position);
        std::copy (buffer + start + firstRun, buffer + start + k, ring);
        position = (position + k) % length;

        // Only the segments this step wrote need a new peak (two ranges when it wrapped).
        if (stepStart + k <= length)
        {
            rescanSegments (channel, stepStart, stepStart + k);
        }
        else
        {
            // Example: with length 1024, position 1000 and k 100, the step writes 1000..1023 and
            // 0..75, so segment 15 and segments 0 and 1 are rescanned.
            rescanSegments (channel, stepStart, length);
            rescanSegments (channel, 0, stepStart + k - length);
        }

        // Rounded up so that a partial last segment counts: length 100 gives 2 segments, the
        // second scanned only up to position 100.
        const auto segments = (length + segmentLength - 1) / segmentLength;
        const float peak = *std::max_element (segmentPeak[channel], segmentPeak[channel] + segments);
        // The 1e-6 floor keeps log10 away from 0 and bottoms out at −120 dB, which the offset
        // turns into −20 and then 0.
        float result = 20.0f * std::log10 (std::max (peak, 1.0e-6f));
        if (addOffset)
            result = std::max (result + 100.0f, 0.0f);

        // Written after every step, so the published level is the one from the block's last step.
        level[channel] = result;
    }
}
