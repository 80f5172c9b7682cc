#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

/** Held-note bookkeeping for a MIDI kernel. Used on the audio thread only;
    the record list is reserved for every MIDI note up front, so note handling
    does not allocate. */
class NotesState
{
public:
    static constexpr int baseNote = 60;
    static constexpr int noteCount = 128;

    struct HeldNote
    {
        int note;
        int velocity;
        int channel;
        /** (note - 60) / 60. */
        float pitch;
        float noteValue;
        /** Position in the process-wide sequence of note-ons. */
        std::int64_t order;
        /** Released while the sustain pedal was down. */
        bool released;
    };

    NotesState();
    virtual ~NotesState() = default;

    /** Clears the changed flag. */
    virtual void reset() { changed = false; }

    void noteOn (int note, int velocity, int channel);
    void noteOff (int note);
    void setSustain (bool shouldSustain);
    /** Drops every held note and lifts the sustain pedal. */
    void clear();

    bool isHeld (int note) const { return note >= 0 && note < noteCount && heldNoteNumbers.test ((std::size_t) note); }
    bool hasNoteOnChannel (int channel) const;

    int lastNote = baseNote;
    int lastVelocity = 0;
    bool sustain = false;
    /** Borrowed outputs: the pitch of the last note and its note value. */
    float* pitchOutput = nullptr;
    float* noteValueOutput = nullptr;
    /** Note value from the number of held notes; 0 when empty. */
    std::function<float (int heldCount)> noteValueFunction;
    std::vector<HeldNote> heldNotes;
    std::bitset<noteCount> heldNoteNumbers;
    bool changed = false;

private:
    void removeNote (int note);
};
