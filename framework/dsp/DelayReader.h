#pragma once

#include "DelayBuffer.h"
#include "SampleBuffer.h"

#include <algorithm>

/**
    Reads one channel's ring at per-sample delay times, with 4-point cubic
    (Lagrange) or linear interpolation. A sample written at position w is read
    back d + 65 samples later with cubic interpolation (d + 64 with linear).

    The owner reads a block before it writes the same number of samples, so the
    read and write positions advance together, and keeps blocks at or below
    `minimumDelay` samples so that every read finds samples already written.
    The constructor allocates; read allocates nothing.
*/
class DelayReader
{
public:
    explicit DelayReader (float sampleRate);
    ~DelayReader();
    DelayReader (const DelayReader&) = delete;
    DelayReader& operator= (const DelayReader&) = delete;

    static constexpr int cubic = 2;

    /** Reads n samples at delays[i] × toSeconds seconds (toSeconds 0.001 reads delays in ms). */
    void read (const float* delays, float* out, const DelayBuffer& buffer, int n, float toSeconds = 1.0f);

    /** Fractional read positions of the linear mode. */
    SampleBuffer positions;
    int readPos = 4;
    int interpolation = cubic;
    float sampleRate = 44100.0f;
    float minimumDelay = 64.0f;

private:
    void readCubic (const float* delays, float toSeconds, float* out, const DelayBuffer& buffer, int n) const;
    float readCubicSample (const float* delays, float toSeconds, const DelayBuffer& buffer, int n, int i) const;
    /** Delay in samples, clamped so that reads stay inside the ring; a NaN delay lands on the lower bound. */
    float clampedDelay (float delay, float toSeconds, int length, int n) const
    {
        const float d = delay * toSeconds * sampleRate;
        return std::min (d >= minimumDelay ? d : minimumDelay, (float) (length - n));
    }
};
