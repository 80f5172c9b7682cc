#pragma once

#include <juce_core/juce_core.h>

/** The name of MIDI note k ("A4" for 69, "C-126" for −1500): the pitch
    class and the octave k ÷ 12 (truncated) − 1. Allocates (a string). */
juce::String noteNameOf (int note);

/** Three lines naming a frequency: the nearest note, the deviation from it
    in notes with two decimal places ("+" when above), and the frequency with
    one decimal place followed by "Hz". Empty for a frequency that is not a
    number. Allocates (a string); message thread. */
juce::String noteReadoutText (float frequency);
