#pragma once

#include "DSPKernel.h"
#include "NotesState.h"

#include <array>

/** A kernel with MIDI note and controller handling behind an on/off switch
    (isMidiEnabled). MIDI messages arrive on the audio thread before the block
    they belong to; handling them does not allocate. */
class MidiKernel : public DSPKernel
{
public:
    static constexpr int midiChannelCount = 16;
    using ChannelValues = std::array<float, midiChannelCount>;

    MidiKernel();
    ~MidiKernel() override = default;

    /** With MIDI on: drops held notes and lifts the sustain pedal. */
    void prepare() override;
    /** With MIDI on: drops held notes, lifts the sustain pedal, then resets. */
    void allNotesOff() override;
    /** Honours a pending reset, clears `outputChannels` when set, and reports
        note changes to the hooks (bus 0 only). */
    void process (std::uint64_t numSamples, std::uint64_t startSample, int busIndex) override;
    /** Note off/on, controllers 1, 64, 74, 75, 113, 114, channel pressure and pitch bend.
        `message` holds a status byte and its data bytes (two, or one for channel pressure). */
    void handleMidiMessage (const unsigned char* message, std::int64_t timestamp) override;

    // Hooks, called on the audio thread after the matching value changed.
    virtual void onNoteOn (std::int64_t timestamp) {}
    virtual void onNoteOff (std::int64_t timestamp) {}
    virtual void onReleaseVelocity() {}
    virtual void onMasterPitchBend() {}
    virtual void onMemberPitchBend() {}
    virtual void onSlide() {}
    virtual void onChannelPressure() {}
    virtual void onNoteControl() {}
    virtual void onModWheel() {}
    virtual void onController113() {}
    virtual void onController114() {}
    virtual void onNotesChanged() {}

    virtual bool isMidiEnabled() { return true; }

    NotesState notesState;
    ChannelValues releaseVelocity {};
    /** Member-channel pitch bend in semitones (±48). */
    ChannelValues memberPitchBend {};
    ChannelValues channelPressure {};
    /** CC74, 0..1 or -1..1 with a bipolar slide. */
    ChannelValues slide {};
    /** CC75, -1..1. */
    ChannelValues noteControl {};
    ChannelValues slideAtNoteOn {};
    ChannelValues lastSlide {};
    float masterPitchBend = 0.0f;
    float modWheel = 0.0f;
    float controller113 = 0.0f;
    float controller114 = 0.0f;
    /** 0 = linear velocity. */
    float velocityCurve = 0.0f;
    bool bipolarSlide = false;
    /** Written by the note state: the last note's pitch and its note value. */
    float notePitch = 0.0f;
    float noteValue = 0.0f;
    bool notesChanged = false;

private:
    void handleController (int channel, int controller, int value);
    void applySlide (int channel, float amount);
    void releaseAllNotes();
};
