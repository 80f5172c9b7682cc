/*
 * Drives MidiSegmenter through a helper that turns its two callbacks into a list of segments. Each
 * segment holds its sample range and the positions of the events handed over before it. The event
 * callback empties the vector it receives, and the segment callback then closes a segment with
 * whatever events are pending.
 */
#include "MidiSegmenter.h"

#include <gtest/gtest.h>

namespace
{
struct Segment
{
    int start, end;
    std::vector<int> eventPositions;

    bool operator== (const Segment& other) const
    {
        return start == other.start && end == other.end && eventPositions == other.eventPositions;
    }
};

std::vector<Segment> segment (const juce::MidiBuffer& midi, int numSamples)
{
    MidiSegmenter segmenter;
    std::vector<Segment> segments;
    std::vector<int> pending;

    segmenter.process (
        midi,
        numSamples,
        [&] (std::vector<juce::MidiMessage>& events)
        {
            for (auto& e : events)
                pending.push_back ((int) e.getTimeStamp());
            // Emptying the vector takes the events; the capacity test counts on all of them
            // arriving before the single segment.
            events.clear();
        },
        [&] (int start, int end)
        {
            segments.push_back ({ start, end, pending });
            pending.clear();
        });

    return segments;
}
} // namespace

TEST (MidiSegmenter, SplitsAtNoteEventsOnly)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, 0.5f), 100);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 200);
    midi.addEvent (juce::MidiMessage::noteOff (1, 62), 300);

    // The controller at 200 travels inside the 100–300 segment, because only note events split the
    // block.
    const std::vector<Segment> expected { { 0, 100, { 0 } }, { 100, 300, { 100, 200 } }, { 300, 512, { 300 } } };
    EXPECT_EQ (segment (midi, 512), expected);
}

TEST (MidiSegmenter, NoMidiGivesOneSegment)
{
    const std::vector<Segment> expected { { 0, 8192, {} } };
    EXPECT_EQ (segment ({}, 8192), expected);
}

TEST (MidiSegmenter, ClampsPositionsIntoTheBlock)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), -5);
    midi.addEvent (juce::MidiMessage::noteOn (1, 61, 0.5f), 64);
    midi.addEvent (juce::MidiMessage::noteOn (1, 62, 0.5f), 9000);

    // -5 clamps to 0, while 64 and 9000 both clamp to 63, the last sample; so the final segment is
    // one sample long and carries two events.
    const std::vector<Segment> expected { { 0, 63, { 0 } }, { 63, 64, { 63, 63 } } };
    EXPECT_EQ (segment (midi, 64), expected);
}

TEST (MidiSegmenter, HandsOverMoreEventsThanItsCapacityBeforeTheAudio)
{
    juce::MidiBuffer midi;
    // Ten more events than the capacity, all at one position, with no notes, so no split occurs.
    for (int i = 0; i < (int) MidiSegmenter::eventCapacity + 10; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, i % 128), 5);

    const auto segments = segment (midi, 32);
    ASSERT_EQ (segments.size(), 1u);
    EXPECT_EQ (segments[0].eventPositions.size(), MidiSegmenter::eventCapacity + 10);
}
