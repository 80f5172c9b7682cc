#pragma once

/** Receives the notes and wheels that pass through a MIDI processor. Called on the audio thread:
    implementations only store numbers and flags. source is 0 for events that came in from the host
    and 1 for events that the kernel sent out. */
class MidiNoteListener
{
public:
    virtual ~MidiNoteListener() = default;

    virtual void noteOn (int noteNumber, int source) = 0;
    virtual void noteOff (int noteNumber, int source) = 0;
    /** 0..1, 0.5 is the centre. */
    virtual void pitchBend (float value) = 0;
    /** 0..1 */
    virtual void modWheel (float value) = 0;
};
