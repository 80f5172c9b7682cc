#pragma once

#include "FilterDSPKernel.h"
#include "MidiProcessor.h"

#include <array>
#include <vector>

/** An audio effect: hands every bus's channel pointers to the kernel and calls the kernel once per
    output bus. The pointer pairs and the kernel's bus arrays are sized once, in the constructor, and
    refilled in place on the audio thread. */
class EffectProcessor : public MidiProcessor
{
public:
    EffectProcessor (std::unique_ptr<FilterDSPKernel> kernelToUse,
                     std::string productIdentifierToUse,
                     std::unique_ptr<PresetManager> presetManagerToUse,
                     const BusesProperties& buses);
    ~EffectProcessor() override = default;

    bool supportsMPE() const override { return false; }
    bool usesMidi() const override { return false; }

    void processSubBlock (juce::AudioBuffer<float>& buffer, int numSamples, int startSample) override;

private:
    using ChannelPair = std::array<float*, 2>;

    void fillPairs (juce::AudioBuffer<float>& buffer, bool isInput, std::vector<ChannelPair>& pairs, std::vector<float**>& kernelBuses);

    FilterDSPKernel& filterKernel;
    std::vector<ChannelPair> inputChannelPairs;
    std::vector<ChannelPair> outputChannelPairs;
};
