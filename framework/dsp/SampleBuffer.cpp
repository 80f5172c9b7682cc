/*
 * Allocates and frees the fixed 4096-float work buffers, filled with zero or a given value.
 */
#include "SampleBuffer.h"

#include <cstdlib>
#include <new>

float* createSampleData (float value)
{
    auto* data = static_cast<float*> (std::malloc (sampleBufferSize * sizeof (float)));
    // A malloc failure becomes std::bad_alloc, so callers never receive a null buffer.
    if (data == nullptr)
        throw std::bad_alloc();

    for (std::uint64_t i = 0; i < sampleBufferSize; ++i)
        data[i] = value;

    return data;
}

float* createSampleData() { return createSampleData (0.0f); }

void freeSampleData (float* data) { std::free (data); }

SampleBuffer createSampleBuffer (float value) { return { createSampleData (value), sampleBufferSize }; }

SampleBuffer createSampleBuffer() { return createSampleBuffer (0.0f); }

void freeSampleBuffer (SampleBuffer& buffer)
{
    freeSampleData (buffer.data);
    // Reset to null and size 0, so a second call passes null to free, which does nothing.
    buffer = {};
}
