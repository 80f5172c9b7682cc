/*
 * Carries the host's MIDI for a processor that plays notes. handleMidiEvents passes each segment's
 * events to the kernel, then tells the optional listener about note-ons and note-offs (source 0),
 * the channel-1 pitch wheel and mod wheel, and hands controllers 113 to 116 to the bipolar hooks
 * as values from -1 to 1. processSubBlock points the kernel at the buffer's channels only when
 * wantsOutputChannels asks, then renders. collectOutgoingMidi reports outgoing notes as source 1,
 * and releaseAllNotes sends the listener a note-off for every note number.
 */
#include "MidiProcessor.h"

void MidiProcessor::handleMidiEvents (std::vector<juce::MidiMessage>& events)
{
    // The kernel first, then the listener; the events are cleared only after both have seen them
    // (no copy: this runs on the audio thread).
    sendMidiToKernel (events);

    if (usesMidi() && midiListener != nullptr)
    {
        for (const auto& event : events)
        {
            notifyListener (event, 0);

            // The pitch wheel's 0..16383 maps to 0..1, so 8192 gives about 0.5. The mod wheel is
            // controller 1, so a channel-1 controller 1 never reaches the switch below.
            if (event.isPitchWheel() && event.getChannel() == 1)
                midiListener->pitchBend ((float) event.getPitchWheelValue() / 16383.0f);
            else if (event.isControllerOfType (1) && event.getChannel() == 1)
                midiListener->modWheel ((float) event.getControllerValue() / 127.0f);
            else if (event.isController())
            {
                // 0 maps to -1, 127 to 1, and 64 to about 0.008.
                const auto bipolar = (float) event.getControllerValue() / 127.0f * 2.0f - 1.0f;

                // 113 and 114 feed index 0, and 115 and 116 feed index 1. Any other controller is
                // ignored.
                switch (event.getControllerNumber())
                {
                    case 113:
                        onBipolarControllerA (bipolar, 0);
                        break;
                    case 114:
                        onBipolarControllerB (bipolar, 0);
                        break;
                    case 115:
                        onBipolarControllerA (bipolar, 1);
                        break;
                    case 116:
                        onBipolarControllerB (bipolar, 1);
                        break;
                    default:
                        break;
                }
            }
        }
    }

    events.clear();
}

void MidiProcessor::notifyListener (const juce::MidiMessage& message, int source)
{
    // isNoteOn (false) skips velocity-zero note-ons, which isNoteOff (true) then reports as
    // note-offs.
    if (message.isNoteOn (false))
        midiListener->noteOn (message.getNoteNumber(), source);
    else if (message.isNoteOff (true))
        midiListener->noteOff (message.getNoteNumber(), source);
}

void MidiProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int numSamples, int startSample)
{
    if (wantsOutputChannels (buffer, numSamples, startSample))
    {
        // At most two channels are taken, and fewer when the buffer has fewer.
        const auto channels = juce::jmin ((int) outputChannels.size(), buffer.getNumChannels());

        for (int ch = 0; ch < channels; ++ch)
            outputChannels[(size_t) ch] = buffer.getWritePointer (ch);

        kernel->outputChannels = outputChannels.data();
    }

    kernel->process ((std::uint64_t) numSamples, (std::uint64_t) startSample, 0);
}

void MidiProcessor::releaseAllNotes()
{
    PluginProcessor::releaseAllNotes();

    if (midiListener != nullptr)
        for (int note = 0; note < 128; ++note)
            midiListener->noteOff (note, 0);
}

void MidiProcessor::collectOutgoingMidi (juce::MidiBuffer& midiBuffer)
{
    // The kernel interface publishes no outgoing MIDI, so only the listener has work here.
    if (! usesMidi() || midiListener == nullptr)
        return;

    for (const auto metadata : midiBuffer)
        notifyListener (metadata.getMessage(), 1);
}
