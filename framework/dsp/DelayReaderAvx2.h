#pragma once

/** What the AVX2 cubic read needs of a ring and its reader (no class of the
    baseline code, so that nothing inline is shared with AVX2-built code). */
struct CubicReadRing
{
    const float* data;
    int capacity;
    int length;
    int readPos;
    /** Delays are read as delay × toSeconds seconds. */
    float toSeconds;
    float sampleRate;
    float minimumDelay;
};

namespace DelayReaderAvx2
{
/** DelayReader's cubic read eight samples at a time with AVX2 (no FMA), the
    same operations as the baseline, for n samples from the start. Stops before
    the first group of eight that has a tap outside the stored samples or is
    incomplete, and returns how many samples it wrote. Call only when
    CpuDispatch::useAvx2(). */
int readCubic (const float* delays, float* out, int n, const CubicReadRing& ring);
} // namespace DelayReaderAvx2
