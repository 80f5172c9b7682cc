#pragma once

#include <cstdint>

// The engine's work buffer: 4096 floats owned by a processing object.
// Creation allocates, so never call the create functions from the audio thread;
// the owner frees `data` with freeSampleBuffer in its destructor.
struct SampleBuffer
{
    float* data = nullptr;
    std::uint64_t size = 0;
};

constexpr std::uint64_t sampleBufferSize = 4096;

SampleBuffer createSampleBuffer();
SampleBuffer createSampleBuffer (float value);
void freeSampleBuffer (SampleBuffer& buffer);

// Bare pointer forms: 4096 floats, zeroed or filled; free with freeSampleData.
float* createSampleData();
float* createSampleData (float value);
void freeSampleData (float* data);
