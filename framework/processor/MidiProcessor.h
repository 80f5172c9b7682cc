#pragma once

#include "MidiNoteListener.h"
#include "PluginProcessor.h"

#include <array>

/** A processor that plays MIDI: passes the host's notes and controllers to the kernel and to an
    optional note listener, and renders the main output bus only. */
class MidiProcessor : public PluginProcessor
{
public:
    using PluginProcessor::PluginProcessor;
    ~MidiProcessor() override = default;

    bool supportsMPE() const override { return true; }

    bool usesMidi() const override { return true; }
    void handleMidiEvents (std::vector<juce::MidiMessage>& events) override;
    void processSubBlock (juce::AudioBuffer<float>& buffer, int numSamples, int startSample) override;
    void releaseAllNotes() override;
    void collectOutgoingMidi (juce::MidiBuffer& midiBuffer) override;
    void onBipolarControllerA (float value, int index) override {}
    void onBipolarControllerB (float value, int index) override {}
    bool wantsOutputChannels (juce::AudioBuffer<float>& buffer, int numSamples, int startSample) override { return false; }

    /** Non-owning; set on the message thread before processing starts. Called on the audio thread. */
    MidiNoteListener* midiListener = nullptr;

private:
    void notifyListener (const juce::MidiMessage& message, int source);

    std::array<float*, 2> outputChannels {};
};
