/*
 * Turns raw MIDI bytes into per-channel values, note state and hook calls for a kernel subclass.
 * handleMidiMessage decodes the status and data bytes, updates the arrays or notesState, and calls
 * the matching hook at once. Note changes also set notesChanged, which process consumes on bus 0
 * by calling four hooks again. NotesState writes the last note's pitch and note value straight
 * into this kernel's fields.
 */
#include "MidiKernel.h"

#include "../../platform/ipp/IppStandIn.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cmath>

namespace
{
/** A 7-bit value as -1..1 around 64. */
float centredValue (int value) { return value < 64 ? (float) (value - 64) / 64.0f : (float) (value - 64) / 63.0f; }
} // namespace

MidiKernel::MidiKernel()
{
    // Points the note state's outputs at notePitch and noteValue, so every accepted note-on writes
    // them directly.
    notesState.pitchOutput = &notePitch;
    notesState.noteValueOutput = &noteValue;
}

void MidiKernel::releaseAllNotes()
{
    notesState.clear();
    notesChanged = true;
}

void MidiKernel::prepare()
{
    if (isMidiEnabled())
        releaseAllNotes();
}

void MidiKernel::allNotesOff()
{
    if (! isMidiEnabled())
        return;

    releaseAllNotes();
    reset();
}

void MidiKernel::process (std::uint64_t numSamples, std::uint64_t startSample, int busIndex)
{
    DSPKernel::process (numSamples, startSample, busIndex);

    // Each non-null output channel is zeroed only over this block's range, from startSample for
    // numSamples samples.
    if (outputChannels != nullptr)
        for (int ch = 0; ch < channelCount; ++ch)
            if (outputChannels[ch] != nullptr)
                ippsZero_32f (outputChannels[ch] + startSample, (int) numSamples);

    // Hooks fire only for bus 0, so a multi-bus block reports a change once, and the flag is
    // cleared only after all four have run.
    if (busIndex == 0 && isMidiEnabled() && notesChanged)
    {
        onNotesChanged();
        onMemberPitchBend();
        onChannelPressure();
        onSlide();
        notesChanged = false;
    }
}

void MidiKernel::handleMidiMessage (const unsigned char* message, std::int64_t timestamp)
{
    if (message == nullptr || ! isMidiEnabled())
        return;

    const int status = message[0] & 0xf0;
    const int ch = message[0] & 0x0f;
    const int first = message[1];

    // Data bytes must be 7-bit; a first byte with the top bit set ends handling here.
    if (first > 127)
        return;

    // Channel pressure has one data byte, so it is handled before message[2] is read. The value is
    // squared, so 64 gives 0.504² ≈ 0.254.
    if (status == 0xd0)
    {
        const float amount = (float) first / 127.0f;
        channelPressure[(std::size_t) ch] = amount * amount;
        onChannelPressure();
        return;
    }

    // Any other status returns here without reading a second data byte.
    if (status != 0x80 && status != 0x90 && status != 0xb0 && status != 0xe0)
        return;

    const int second = message[2];

    if (second > 127)
        return;

    const auto c = (std::size_t) ch;

    switch (status)
    {
        case 0x80:
            notesState.noteOff (first);
            onNoteOff (timestamp);
            notesChanged = true;
            releaseVelocity[c] = (float) second / 127.0f;
            onReleaseVelocity();
            break;

        case 0x90:
        {
            // A note-on first resets the channel's note control and release velocity and stores
            // the current slide as the bipolar reference, even when velocity 0 turns it into a
            // note-off below.
            noteControl[c] = 0.0f;
            onNoteControl();
            releaseVelocity[c] = 0.0f;
            onReleaseVelocity();
            slideAtNoteOn[c] = lastSlide[c];

            if (bipolarSlide)
                slide[c] = 0.0f;

            onSlide();

            // Velocity 0 is treated as a note-off, as MIDI allows.
            if (second == 0)
            {
                notesState.noteOff (first);
                onNoteOff (timestamp);
                notesChanged = true;
                break;
            }

            float velocity = (float) second;

            // The curve maps x = v/127 to x(1-k)/(k - 2|x|k + 1), floored at 1 so a sounding note
            // never gets velocity 0. For example, k = 0.5 and v = 64 give about 32.1, stored as
            // 32.
            if (velocityCurve != 0.0f)
            {
                const float x = velocity / 127.0f;
                const float k = velocityCurve;
                velocity = std::max (127.0f * (x - x * k) / (k - 2.0f * std::abs (x) * k + 1.0f), 1.0f);
            }

            notesState.noteOn (first, (int) velocity, ch);
            onNoteOn (timestamp);
            notesChanged = true;
            break;
        }

        case 0xb0:
            handleController (ch, first, second);
            break;

        case 0xe0:
            // Channel 0 carries master bend from the MSB only, centred to -1..1. Other channels
            // join LSB and MSB into 14 bits scaled to ±48 semitones, so 0x2000 gives 0 and 0x3FFF
            // about +47.99.
            if (ch == 0)
            {
                masterPitchBend = centredValue (second);
                onMasterPitchBend();
            }
            else
            {
                const float position = (float) (second * 128 + first) / 16384.0f;
                memberPitchBend[c] = (position - 0.5f) * 2.0f * 48.0f;
                onMemberPitchBend();
            }
            break;

        default:
            break;
    }
}

void MidiKernel::applySlide (int channel, float amount)
{
    const auto c = (std::size_t) channel;
    lastSlide[c] = amount;
    // A bipolar slide is twice the move since note-on, clamped: a reference of 0.5 and a CC value
    // of 0.75 give 0.5. Otherwise the amount is just clamped to 0..1.
    slide[c] = bipolarSlide ? clampValue (2.0f * (amount - slideAtNoteOn[c]), -1.0f, 1.0f) : clampValue (amount, 0.0f, 1.0f);
    onSlide();
}

void MidiKernel::handleController (int channel, int controller, int value)
{
    const float centred = centredValue (value);
    const float unit = (float) value / 127.0f;

    switch (controller)
    {
        case 1:
            modWheel = unit;
            onModWheel();
            break;
        case 64:
            // The pedal counts as down from value 64 up, since 64/127 > 0.5 and 63/127 < 0.5.
            notesState.setSustain (unit > 0.5f);
            notesChanged = true;
            break;
        case 74:
            applySlide (channel, unit);
            break;
        case 75:
            // CC75 is ignored on a channel with no held note.
            if (notesState.hasNoteOnChannel (channel))
            {
                noteControl[(std::size_t) channel] = centred;
                onNoteControl();
            }
            break;
        case 113:
            controller113 = centred;
            onController113();
            break;
        case 114:
            controller114 = centred;
            onController114();
            // CC114 sets its own value and also drives the slide, like CC74.
            applySlide (channel, unit);
            break;
        default:
            break;
    }
}
