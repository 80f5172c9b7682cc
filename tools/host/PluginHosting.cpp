/*
 * Provides the steps a test host needs to drive a built VST3 bundle through JUCE's hosting: create
 * the first plug-in type in the bundle, describe it as text, make a stereo test signal, render
 * that signal in place through the instance block by block, and write the result as a 24-bit WAV.
 * Each function is independent; a caller loads, prepares the instance itself, then renders and
 * writes, all on the message thread.
 */
#include "PluginHosting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace PluginHosting
{
LoadResult loadVst3 (const juce::File& bundle, double sampleRate, int blockSize)
{
    LoadResult result;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;

    // Checked first so that a missing path gets its own message instead of showing up as an empty
    // type list.
    if (! bundle.exists())
    {
        result.error = "No plug-in at " + bundle.getFullPathName();
        return result;
    }

    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        result.error = "No VST3 plug-in found in " + bundle.getFullPathName();
        return result;
    }

    // Only the first type found is created and any further types in the bundle are ignored; on
    // failure the instance stays null and the format fills result.error.
    result.instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, result.error);
    return result;
}

juce::String describe (juce::AudioPluginInstance& instance)
{
    const auto description = instance.getPluginDescription();
    juce::String text;
    text << "Name: " << instance.getName() << "\n"
         << "Vendor: " << description.manufacturerName << "\n"
         << "Version: " << description.version << "\n";

    // Input buses are listed first, then output buses, each with its layout and channel count.
    for (const bool isInput : { true, false })
    {
        for (int bus = 0; bus < instance.getBusCount (isInput); ++bus)
        {
            const auto* b = instance.getBus (isInput, bus);
            text << (isInput ? "Input bus: " : "Output bus: ") << b->getName() << " ("
                 << b->getCurrentLayout().getDescription() << ", " << b->getNumberOfChannels() << " channels)\n";
        }
    }

    const auto& parameters = instance.getParameters();
    text << "Parameters: " << parameters.size() << "\n";

    for (auto* parameter : parameters)
        text << "  " << parameter->getName (100) << " = " << parameter->getCurrentValueAsText() << "\n";

    return text;
}

juce::AudioBuffer<float> makeTestSignal (double sampleRate, double seconds)
{
    // For example, 48000 Hz and 2 seconds give 96000 samples per channel; the length never drops
    // below 1, even for zero seconds.
    const auto length = juce::jmax (1, (int) std::lround (sampleRate * seconds));
    juce::AudioBuffer<float> audio (2, length);
    audio.clear();

    // A fixed seed gives the same noise on every run, so renders can be compared run to run.
    juce::Random random (1234);
    const auto burstStart = (int) (0.1 * sampleRate);
    // The 50 ms burst starts at 100 ms and is cut short when the signal is shorter: at 48000 Hz
    // and 0.12 s, 5760 - 4800 leaves 960 samples; a signal shorter than 100 ms gets no burst at
    // all.
    const auto burstLength = juce::jmin ((int) (0.05 * sampleRate), juce::jmax (0, length - burstStart));

    for (int i = 0; i < burstLength; ++i)
    {
        // Decays from 0.5 at the start to 0.5·e^-6, about 0.0012, at the burst's end.
        const auto envelope = 0.5f * std::exp (-6.0f * (float) i / (float) burstLength);
        audio.setSample (0, burstStart + i, envelope * (random.nextFloat() * 2.0f - 1.0f));
        audio.setSample (1, burstStart + i, envelope * (random.nextFloat() * 2.0f - 1.0f));
    }

    auto addPing = [&] (int channel, double at, double frequency)
    {
        const auto start = (int) (at * sampleRate);
        const auto pingLength = (int) (0.03 * sampleRate);

        // Each ping lasts 30 ms under a half-sine envelope peaking at 0.4 and is cut off at the
        // end of the buffer; one starting past the end writes nothing.
        for (int i = 0; i < pingLength && start + i < length; ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * frequency * i / sampleRate;
            const auto envelope = 0.4 * std::sin (juce::MathConstants<double>::pi * i / pingLength);
            audio.setSample (channel, start + i, (float) (envelope * std::sin (phase)));
        }
    };

    addPing (0, 0.8, 660.0);
    addPing (1, 1.2, 990.0);
    return audio;
}

void render (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& audio, int blockSize)
{
    const auto channels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    // The work buffer holds whichever is larger, the plug-in's channel count or the signal's, so
    // both sides can be copied without bounds trouble.
    juce::AudioBuffer<float> work (juce::jmax (channels, audio.getNumChannels()), juce::jmax (1, blockSize));
    juce::MidiBuffer midi;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin (blockSize, audio.getNumSamples() - start);
        // Shrinking without reallocating handles the final short block: for example, 100 samples
        // in blocks of 64 give blocks of 64 and then 36.
        work.setSize (work.getNumChannels(), n, false, false, true);
        work.clear();

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            work.copyFrom (ch, 0, audio, ch, start, n);

        // The view shows the plug-in exactly its own channel count; signal channels beyond it are
        // copied back unchanged, and plug-in channels beyond the signal's count are dropped.
        juce::AudioBuffer<float> view (work.getArrayOfWritePointers(), channels, n);
        midi.clear();
        instance.processBlock (view, midi);

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            audio.copyFrom (ch, start, work, ch, 0, n);
    }
}

bool writeWav (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::File& file)
{
    // Deleted first because JUCE's file output stream writes at the end of an existing file
    // instead of replacing it.
    file.deleteFile();
    auto stream = file.createOutputStream();

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), 24, {}, 0));

    if (writer == nullptr)
        return false;

    // Released only once the writer exists; if creating the writer fails, the stream is still
    // owned here and is closed on return.
    stream.release(); // the writer owns the stream now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}
} // namespace PluginHosting
