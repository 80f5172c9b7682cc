#pragma once

/**
    One channel's ring of a delay line: four guard samples (a copy of the last
    four ring samples, so the interpolator can look back across the wrap) and
    the ring at positions 4 .. length + 3. The constructor allocates (prepare
    only); write and clear allocate nothing.
*/
class DelayBuffer
{
public:
    DelayBuffer (float sampleRate, float maxDelayMs);
    ~DelayBuffer();
    DelayBuffer (const DelayBuffer&) = delete;
    DelayBuffer& operator= (const DelayBuffer&) = delete;

    /** Ring length for a rate and maximum delay: whole samples rounded up to 4, plus 64. */
    static int ringLengthFor (float sampleRate, float maxDelayMs);

    /** Appends n samples at `writePos`, wrapping and refreshing the guard samples. */
    void write (const float* input, int n);
    /** Zeroes the ring and the guard samples; positions stay. */
    void clear();

    float sampleRate = 44100.0f;
    float maxDelayMs = 0.0f;
    int length = 0;
    float* data = nullptr;
    int writePos = 4;
    int capacity = 0;
    bool allocated = false;
};
