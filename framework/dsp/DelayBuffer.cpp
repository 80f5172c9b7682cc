/*
 * A single-channel ring with four guard samples in front. write copies blocks into positions 4 ..
 * length+3 and wraps back to position 4. After a wrap it refreshes the guards with the ring's last
 * four samples.
 */
#include "DelayBuffer.h"

#include <algorithm>
#include <cstring>

int DelayBuffer::ringLengthFor (float rate, float maxMs)
{
    // The length is at least one sample. For example, 48000 Hz × 100 ms gives 4800, which rounds
    // up to a multiple of 4 (4800) and gains 64 for 4864.
    const auto samples = std::max ((int) (rate * maxMs * 0.001f), 1);
    return (samples + 3) / 4 * 4 + 64;
}

DelayBuffer::DelayBuffer (float rate, float maxMs)
    : sampleRate (rate),
      maxDelayMs (maxMs),
      length (ringLengthFor (rate, maxMs)),
      data (new float[(size_t) length + 4]()),
      capacity (length + 4),
      allocated (true)
{
}

DelayBuffer::~DelayBuffer() { delete[] data; }

void DelayBuffer::clear()
{
    if (allocated)
        std::fill (data, data + capacity, 0.0f);
}

void DelayBuffer::write (const float* input, int n)
{
    // A block longer than the ring would overwrite itself: skip ahead and keep
    // only its newest `length` samples, ending where the whole block would end.
    if (n > length)
    {
        writePos = (writePos - 4 + (n - length)) % length + 4;
        input += n - length;
        n = length;
    }

    if (writePos + n <= length + 4)
    {
        std::memcpy (data + writePos, input, (size_t) n * sizeof (float));
        writePos += n;
        return;
    }

    // A wrapping write splits in two. For example, with writePos 4800, n 10 and length 4800, 4
    // samples fill the ring's end, 6 go to positions 4..9, and writePos becomes 10.
    const auto head = length + 4 - writePos;
    std::memcpy (data + writePos, input, (size_t) head * sizeof (float));
    std::memcpy (data + 4, input + head, (size_t) (n - head) * sizeof (float));
    std::memcpy (data, data + length, 4 * sizeof (float));
    writePos = writePos + n - length;
}
