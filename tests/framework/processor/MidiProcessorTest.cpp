/*
 * Checks how MidiProcessor hands incoming MIDI to its kernel, its note listener and its bipolar
 * controller hook while it renders a block. Each test builds a TestMidiProcessor around a
 * recording kernel, attaches a RecordingListener, prepares the processor, then feeds one
 * processBlock with timed events and inspects the logs. The second test gives the kernel and the
 * listener a single shared log, so their relative order becomes visible.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class RecordingListener : public MidiNoteListener
{
public:
    // ownEvents is declared before events, so it already exists when the default constructor binds
    // events to it. A shared log must outlive the listener.
    RecordingListener() : events (ownEvents) {}
    /** Records into a log shared with the kernel, to show the order. */
    explicit RecordingListener (juce::StringArray& sharedLog) : events (sharedLog) {}

    void noteOn (int note, int source) override { events.add ("on " + juce::String (note) + "/" + juce::String (source)); }
    void noteOff (int note, int source) override { events.add ("off " + juce::String (note) + "/" + juce::String (source)); }
    void pitchBend (float value) override { events.add ("bend " + juce::String (value, 3)); }
    void modWheel (float value) override { events.add ("wheel " + juce::String (value, 3)); }

    juce::StringArray ownEvents;
    juce::StringArray& events;
};

/** Logs the status byte of every MIDI message it is given. */
class MidiLoggingKernel : public RecordingKernel
{
public:
    explicit MidiLoggingKernel (juce::StringArray& sharedLog) : log (sharedLog) {}

    // Logs only the status byte, so on channel 1 a note-on shows as 90, a controller as b0 and a
    // note-off as 80.
    void handleMidiMessage (const unsigned char* message, std::int64_t) override { log.add ("kernel " + juce::String::toHexString (message[0])); }

    juce::StringArray& log;
};

class TestMidiProcessor : public MidiProcessor
{
public:
    explicit TestMidiProcessor (std::unique_ptr<RecordingKernel> kernelToUse = std::make_unique<RecordingKernel>())
        : MidiProcessor (std::move (kernelToUse),
                         "test",
                         std::make_unique<PresetManager> ("tst", PresetManager::ArchiveData {}, "Default", std::make_unique<PresetParser>()),
                         BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        // Callbacks start only once the base constructor has finished, and they stop before the
        // base destructor runs.
        startMessageThreadCallbacks();
    }

    ~TestMidiProcessor() override { stopMessageThreadCallbacks(); }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    // Records the index and the value to three decimals; the first test expects exactly one call
    // here.
    void onBipolarControllerA (float value, int index) override { bipolar.add ("A" + juce::String (index) + " " + juce::String (value, 3)); }

    juce::StringArray bipolar;
};
} // namespace

TEST (MidiProcessor, PassesNotesWheelsAndControllersToTheListener)
{
    SandboxedFolders folders;
    TestMidiProcessor processor;
    RecordingListener listener;
    processor.midiListener = &listener;
    processor.prepareToPlay (48000.0, 256);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 10);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 16383), 12);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 14);
    // Controller 113 on channel 5 is expected to reach onBipolarControllerA with index 0, not the
    // listener.
    midi.addEvent (juce::MidiMessage::controllerEvent (5, 113, 127), 16);
    // The expected log holds only one bend, so this channel-2 wheel is expected not to reach the
    // listener.
    midi.addEvent (juce::MidiMessage::pitchWheel (2, 0), 18);
    // A note-on with velocity 0 is expected to arrive as "off 60/0".
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), 20);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    processor.processBlock (buffer, midi);

    // Pitch wheel 16383 gives bend 1.000 and controller 1 at 127 gives wheel 1.000; each note
    // reports source 0.
    EXPECT_EQ (listener.events, juce::StringArray ({ "on 60/0", "bend 1.000", "wheel 1.000", "off 60/0" }));
    EXPECT_EQ (processor.bipolar, juce::StringArray ({ "A0 1.000" }));
    EXPECT_TRUE (midi.isEmpty());

    const auto& calls = static_cast<RecordingKernel&> (*processor.getKernel()).processCalls;
    // Three kernel calls, 0–10, 10–20 and 20–256, because only the notes at samples 10 and 20
    // split the block.
    ASSERT_EQ (calls.size(), 3u);
    EXPECT_EQ (calls[1].startSample, 10u);
    EXPECT_EQ (calls[2].startSample, 20u);

    listener.events.clear();
    processor.releaseAllNotes();
    // Expects one listener event per MIDI note number, 128 in all.
    EXPECT_EQ (listener.events.size(), 128);
}

TEST (MidiProcessor, TellsTheKernelBeforeTheListener)
{
    SandboxedFolders folders;
    juce::StringArray log;
    TestMidiProcessor processor (std::make_unique<MidiLoggingKernel> (log));
    RecordingListener listener (log);
    processor.midiListener = &listener;
    processor.prepareToPlay (48000.0, 256);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 10);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 10);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 20);

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    processor.processBlock (buffer, midi);

    // One segment per note position: within each, every event reaches the kernel first.
    EXPECT_EQ (log, juce::StringArray ({ "kernel 90", "kernel b0", "on 60/0", "wheel 1.000", "kernel 80", "off 60/0" }));
    EXPECT_TRUE (midi.isEmpty());
}
