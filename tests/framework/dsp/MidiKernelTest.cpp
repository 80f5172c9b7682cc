/*
 * Drives MidiKernel with raw MIDI bytes and checks the note, controller and bend state it keeps.
 * RecordingMidiKernel appends a word to hooks in each overridden callback, so a test can check
 * which callbacks ran and in what order. Its send packs three bytes for handleMidiMessage.
 * EffectKernel, built on FilterDSPKernel, shows that an effect kernel drops MIDI.
 */
#include "MidiKernel.h"
#include "FilterDSPKernel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingMidiKernel : public MidiKernel
{
public:
    void reset() override { hooks += "reset "; }
    void parameterValueChanged (int, float) override {}
    void onNoteOn (std::int64_t) override { hooks += "on "; }
    void onNoteOff (std::int64_t) override { hooks += "off "; }
    void onNotesChanged() override { hooks += "changed "; }
    void onMasterPitchBend() override { hooks += "bend "; }

    void send (unsigned char status, unsigned char a, unsigned char b = 0)
    {
        const unsigned char message[] = { status, a, b };
        handleMidiMessage (message, 0);
    }

    // Each hook appends a word plus a space, so two note-ons read "on on ".
    std::string hooks;
};

class EffectKernel : public FilterDSPKernel
{
public:
    void reset() override {}
    void parameterValueChanged (int, float) override {}
};
} // namespace

TEST (MidiKernel, NotesAndSustain)
{
    RecordingMidiKernel kernel;
    kernel.send (0x90, 72, 100);
    kernel.send (0x91, 48, 90);
    EXPECT_TRUE (kernel.notesState.isHeld (72));
    // -0.2 is expected after note 48 on the second channel arrives.
    EXPECT_FLOAT_EQ (kernel.notePitch, -0.2f);
    EXPECT_EQ (kernel.hooks, "on on ");

    kernel.send (0x80, 72, 64);
    EXPECT_FALSE (kernel.notesState.isHeld (72));
    // Release velocity is stored per channel and normalised: 64 / 127.
    EXPECT_NEAR (kernel.releaseVelocity[0], 64.0f / 127.0f, 1e-6f);

    kernel.send (0xb0, 64, 127);
    kernel.send (0x91, 48, 0); // velocity 0 is a note off, held by the pedal
    // With the sustain pedal (controller 64) down, a released note stays held and is only marked
    // released.
    EXPECT_TRUE (kernel.notesState.isHeld (48));
    EXPECT_TRUE (kernel.notesState.heldNotes[0].released);

    kernel.send (0xb0, 64, 0);
    // Lifting the pedal drops the released notes, while lastNote and lastVelocity still report the
    // last note-on.
    EXPECT_TRUE (kernel.notesState.heldNotes.empty());
    EXPECT_EQ (kernel.notesState.lastNote, 48);
    EXPECT_EQ (kernel.notesState.lastVelocity, 90);

    kernel.hooks.clear();
    // process runs onNotesChanged once for the pending note changes and clears notesChanged.
    kernel.process (16, 0, 0);
    EXPECT_EQ (kernel.hooks, "changed ");
    EXPECT_FALSE (kernel.notesChanged);
}

TEST (MidiKernel, RepeatedNoteKeepsOneRecord)
{
    RecordingMidiKernel kernel;
    kernel.send (0x90, 60, 100);
    kernel.send (0x90, 60, 50);
    ASSERT_EQ (kernel.notesState.heldNotes.size(), 1u);
    EXPECT_EQ (kernel.notesState.heldNotes[0].velocity, 50);
}

TEST (MidiKernel, VelocityCurveBendsVelocity)
{
    RecordingMidiKernel kernel;
    kernel.velocityCurve = 0.5f;
    kernel.send (0x90, 60, 64);
    const float x = 64.0f / 127.0f;
    const float expected = 127.0f * (x - x * 0.5f) / (0.5f - 2.0f * x * 0.5f + 1.0f);
    // For velocity 64 and curve 0.5: x = 0.50394, and 127 * 0.25197 / 0.99606 = 32.13, which the
    // cast truncates to 32.
    EXPECT_EQ (kernel.notesState.heldNotes[0].velocity, (int) expected);
}

TEST (MidiKernel, ControllersPressureAndBend)
{
    RecordingMidiKernel kernel;
    kernel.send (0xb0, 1, 127);
    EXPECT_FLOAT_EQ (kernel.modWheel, 1.0f);
    kernel.send (0xb0, 113, 0);
    // Controller 113 maps to a bipolar range, so 0 reads -1.
    EXPECT_FLOAT_EQ (kernel.controller113, -1.0f);
    kernel.send (0xb2, 74, 127);
    EXPECT_FLOAT_EQ (kernel.slide[2], 1.0f);

    kernel.send (0xb3, 75, 127); // no held note on channel 4: ignored
    EXPECT_FLOAT_EQ (kernel.noteControl[3], 0.0f);
    kernel.send (0x93, 60, 100);
    kernel.send (0xb3, 75, 127);
    EXPECT_FLOAT_EQ (kernel.noteControl[3], 1.0f);

    kernel.bipolarSlide = true;
    kernel.send (0xb3, 74, 0);
    EXPECT_FLOAT_EQ (kernel.slide[3], 0.0f); // the slide at note-on was 0
    kernel.send (0xb3, 74, 127);
    EXPECT_FLOAT_EQ (kernel.slide[3], 1.0f);

    const unsigned char pressure[] = { 0xd5, 127 };
    kernel.handleMidiMessage (pressure, 0);
    EXPECT_FLOAT_EQ (kernel.channelPressure[5], 1.0f);

    kernel.send (0xe0, 0, 0);
    EXPECT_FLOAT_EQ (kernel.masterPitchBend, -1.0f);
    kernel.send (0xe4, 0, 96);
    // Data bytes 0 and 96 give 96 * 128 = 12288, which is 4096 above the 8192 centre; the fifth
    // channel's member bend is expected at 24.
    EXPECT_FLOAT_EQ (kernel.memberPitchBend[4], 24.0f);

    kernel.send (0xb0, 1, 200); // data above 127 ends the handling
    EXPECT_FLOAT_EQ (kernel.modWheel, 1.0f);
}

TEST (MidiKernel, ClearsOutputChannelsAndNotesOff)
{
    RecordingMidiKernel kernel;
    std::vector<float> left (32, 1.0f), right (32, 1.0f);
    float* channels[] = { left.data(), right.data() };
    kernel.outputChannels = channels;
    kernel.process (8, 4, 1);
    EXPECT_FLOAT_EQ (left[3], 1.0f);
    // process (8, 4, 1) leaves sample 3 alone, zeroes samples 4 to 11 in both channels and leaves
    // sample 12 untouched.
    EXPECT_FLOAT_EQ (left[4], 0.0f);
    EXPECT_FLOAT_EQ (right[11], 0.0f);
    EXPECT_FLOAT_EQ (right[12], 1.0f);

    kernel.send (0x90, 60, 100);
    kernel.hooks.clear();
    kernel.allNotesOff();
    EXPECT_TRUE (kernel.notesState.heldNotes.empty());
    // allNotesOff clears the held notes and calls only reset, with no per-note off callback.
    EXPECT_EQ (kernel.hooks, "reset ");
}

TEST (MidiKernel, EffectKernelIgnoresMidi)
{
    EffectKernel kernel;
    const unsigned char noteOn[] = { 0x90, 60, 100 };
    kernel.handleMidiMessage (noteOn, 0);
    EXPECT_TRUE (kernel.notesState.heldNotes.empty());
    EXPECT_FALSE (kernel.isMidiEnabled());
    // An effect kernel keeps no notes, reports MIDI as disabled and has no latency.
    EXPECT_EQ (kernel.getLatencySamples(), 0);
}
