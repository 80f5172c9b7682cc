/*
 * Keeps one record per held MIDI note in arrival order, mirrored by a bitset for lookup. noteOn
 * replaces any record for the same note and stamps it from a counter shared by every instance.
 * noteOff removes the record or, with the pedal down, only marks it; setSustain(false) then
 * removes every marked note. lastNote and lastVelocity change only when the last held note leaves.
 */
#include "NotesState.h"

#include <algorithm>
#include <atomic>

namespace
{
std::atomic<std::int64_t> noteOnCount { 0 };
}

NotesState::NotesState() { heldNotes.reserve ((std::size_t) noteCount); }

void NotesState::noteOn (int note, int velocity, int channel)
{
    if (note < 0 || note >= noteCount)
        return;

    heldNotes.erase (std::remove_if (heldNotes.begin(), heldNotes.end(), [note] (const HeldNote& held)
                                     { return held.note == note; }),
                     heldNotes.end());

    // Pitch is centred on note 60, so note 72 gives 0.2 and note 0 gives -1.
    const float pitch = (float) (note - baseNote) / (float) baseNote;
    // The function sees the count of the other held notes, since any old record for this note was
    // already erased.
    const float noteValue = noteValueFunction ? noteValueFunction ((int) heldNotes.size()) : 0.0f;

    if (pitchOutput != nullptr)
        *pitchOutput = pitch;

    if (noteValueOutput != nullptr)
        *noteValueOutput = noteValue;

    heldNotes.push_back ({ note, velocity, channel, pitch, noteValue, ++noteOnCount, false });
    heldNoteNumbers.set ((std::size_t) note);
    changed = true;
}

void NotesState::noteOff (int note)
{
    if (note < 0 || note >= noteCount)
        return;

    // Under sustain the note stays in both the list and the bitset, only flagged.
    if (sustain)
    {
        for (auto& held : heldNotes)
            if (held.note == note)
                held.released = true;

        changed = true;
        return;
    }

    removeNote (note);
}

void NotesState::removeNote (int note)
{
    // A note missing from the list keeps the previous lastVelocity.
    int velocity = lastVelocity;

    for (const auto& held : heldNotes)
        if (held.note == note)
            velocity = held.velocity;

    heldNotes.erase (std::remove_if (heldNotes.begin(), heldNotes.end(), [note] (const HeldNote& held)
                                     { return held.note == note; }),
                     heldNotes.end());

    if (heldNotes.empty())
    {
        lastNote = note;
        lastVelocity = velocity;
    }

    heldNoteNumbers.reset ((std::size_t) note);
    changed = true;
}

void NotesState::setSustain (bool shouldSustain)
{
    sustain = shouldSustain;

    if (sustain)
        return;

    // Lifting the pedal ends every note released while it was down.
    for (std::size_t i = heldNotes.size(); i-- > 0;)
        if (i < heldNotes.size() && heldNotes[i].released)
            removeNote (heldNotes[i].note);
}

void NotesState::clear()
{
    heldNotes.clear();
    heldNoteNumbers.reset();
    sustain = false;
    changed = true;
}

bool NotesState::hasNoteOnChannel (int channel) const
{
    return std::any_of (heldNotes.begin(), heldNotes.end(), [channel] (const HeldNote& held)
                        { return held.channel == channel; });
}
