#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Loads a built VST3 bundle through JUCE's VST3 hosting and drives it like a host would.
    Everything here runs on the message thread (the plug-in is created and rendered there). */
namespace PluginHosting
{
struct LoadResult
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::String error;
};

/** The first plug-in type in the bundle, created for the given rate and block size. */
LoadResult loadVst3 (const juce::File& bundle, double sampleRate, int blockSize);

/** Name, vendor, version, buses and every host parameter with its current text. */
juce::String describe (juce::AudioPluginInstance& instance);

/** A stereo test signal: a noise burst, then short tone pings on each side, then silence for the tail. */
juce::AudioBuffer<float> makeTestSignal (double sampleRate, double seconds);

/** Renders audio in place through the (already prepared) instance in blocks of blockSize samples. */
void render (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& audio, int blockSize);

/** Writes 24-bit WAV; false when the file cannot be written. */
bool writeWav (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::File& file);
} // namespace PluginHosting
