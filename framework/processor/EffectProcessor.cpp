/*
 * Runs a filter kernel over a host buffer one sub-block at a time. Each sub-block clears the
 * output channels that have no matching input, then points each input and output bus's first two
 * channels into per-bus pointer pairs. Those pairs are the arrays the kernel reads through its bus
 * vectors. The kernel then runs once for each output bus.
 */
#include "EffectProcessor.h"

EffectProcessor::EffectProcessor (std::unique_ptr<FilterDSPKernel> kernelToUse,
                                  std::string productIdentifierToUse,
                                  std::unique_ptr<PresetManager> presetManagerToUse,
                                  const BusesProperties& buses)
    : MidiProcessor (std::move (kernelToUse), std::move (productIdentifierToUse), std::move (presetManagerToUse), buses),
      filterKernel (static_cast<FilterDSPKernel&> (*kernel)),
      inputChannelPairs ((size_t) getBusCount (true), ChannelPair {}),
      outputChannelPairs ((size_t) getBusCount (false), ChannelPair {})
{
    // The kernel's bus vectors are sized once to the bus counts here, and fillPairs only writes
    // into them by index.
    filterKernel.inputBuses.assign (inputChannelPairs.size(), nullptr);
    filterKernel.outputBuses.assign (outputChannelPairs.size(), nullptr);
}

void EffectProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int numSamples, int startSample)
{
    const auto inputChannels = getMainBusNumInputChannels();
    // Clamped to the buffer's channels, so the clearing loop never indexes past the buffer.
    const auto outputChannelCount = juce::jmin (getMainBusNumOutputChannels(), buffer.getNumChannels());

    // Outputs without a matching input would otherwise carry whatever the host left in them.
    for (int ch = inputChannels; ch < outputChannelCount; ++ch)
        buffer.clear (ch, startSample, numSamples);

    fillPairs (buffer, true, inputChannelPairs, filterKernel.inputBuses);
    fillPairs (buffer, false, outputChannelPairs, filterKernel.outputBuses);

    for (size_t bus = 0; bus < outputChannelPairs.size(); ++bus)
        kernel->process ((std::uint64_t) numSamples, (std::uint64_t) startSample, (int) bus);
}

void EffectProcessor::fillPairs (juce::AudioBuffer<float>& buffer, bool isInput, std::vector<ChannelPair>& pairs, std::vector<float**>& kernelBuses)
{
    auto* const* channels = buffer.getArrayOfWritePointers();

    for (size_t bus = 0; bus < pairs.size(); ++bus)
    {
        auto& pair = pairs[bus];
        // The pair is reset first, so a channel a bus lacks stays null. A mono bus gets count 1,
        // and pair[1] is null.
        pair = {};

        const auto* busObject = getBus (isInput, (int) bus);
        const auto first = getChannelIndexInProcessBlockBuffer (isInput, (int) bus, 0);
        const auto count = busObject != nullptr ? juce::jmin (2, busObject->getNumberOfChannels()) : 0;

        for (int k = 0; k < count && first + k < buffer.getNumChannels(); ++k)
            pair[(size_t) k] = channels[first + k];

        // The kernel keeps a pointer into pairs. This stays valid because the pairs vectors are
        // never resized after construction.
        kernelBuses[bus] = pair.data();
    }
}
