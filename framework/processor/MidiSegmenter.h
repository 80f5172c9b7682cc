#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Splits a host block into segments at note events, so that a kernel receives each note before
    the audio that follows it.

    An event stays in the current segment unless it is a note-on or note-off at a position later than
    the segment's start; such an event ends the segment there and opens the next one. Event positions
    are clamped into the block, so segment bounds never leave it.

    The event vector is reserved up front and reused: segmenting does not allocate on the audio
    thread. Messages longer than three bytes (system exclusive) are not handed on: no kernel reads
    them, and copying them would allocate.
*/
class MidiSegmenter
{
public:
    static constexpr size_t eventCapacity = 1024;

    MidiSegmenter() { events.reserve (eventCapacity); }

    /** handleEvents (std::vector<juce::MidiMessage>&) receives each segment's events and must clear the
        vector; processAudio (int startSample, int endSample) then renders the segment. A segment with
        more events than eventCapacity hands them over in several batches before its audio. */
    template <typename HandleEvents, typename ProcessAudio>
    void process (const juce::MidiBuffer& midi, int numSamples, HandleEvents&& handleEvents, ProcessAudio&& processAudio)
    {
        events.clear();
        int segmentStart = 0;
        const int lastPosition = juce::jmax (0, numSamples - 1);

        for (const auto metadata : midi)
        {
            if (metadata.numBytes <= 0 || metadata.numBytes > 3)
                continue;

            const auto position = juce::jlimit (0, lastPosition, metadata.samplePosition);
            const juce::MidiMessage message (metadata.data, metadata.numBytes, (double) position);

            if ((message.isNoteOn (true) || message.isNoteOff (true)) && position > segmentStart)
            {
                handleEvents (events);
                processAudio (segmentStart, position);
                events.clear();
                segmentStart = position;
            }

            if (events.size() == events.capacity())
            {
                handleEvents (events);
                events.clear();
            }

            events.push_back (message);
        }

        handleEvents (events);
        processAudio (segmentStart, juce::jmax (segmentStart, numSamples));
        events.clear();
    }

private:
    std::vector<juce::MidiMessage> events;
};
