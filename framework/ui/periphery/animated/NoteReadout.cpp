#include "periphery/animated/NoteReadout.h"

#include "VectorOperations.h"

#include <cmath>

juce::String noteNameOf (int note)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    // A positive remainder for every note, however low.
    const auto pitchClass = ((note + 240) % 12 + 12) % 12;
    return juce::String (names[pitchClass]) + juce::String (note / 12 - 1);
}

juce::String noteReadoutText (float frequency)
{
    if (! std::isfinite (frequency))
        return {};

    const auto n = frequencyToNote (frequency);
    const auto k = (int) std::lround (n);
    const auto deviation = n - (float) k;
    // A deviation just below zero (440 Hz gives -7.6e-6) would print as "-0.00": what rounds to zero
    // is written as zero. Only a positive deviation carries a sign, so just above zero is "+0.00".
    const auto written = std::round (deviation * 100.0f) == 0.0f ? 0.0f : deviation;

    return noteNameOf (k) + "\n" + (deviation > 0.0f ? "+" : "") + juce::String (written, 2) + "\n" + juce::String (frequency, 1) + "Hz";
}
