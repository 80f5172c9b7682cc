/*
 * Tracks one drag of threshold parameters. begin records the press height and each grabbed
 * threshold's normalised start inside one edit. drag writes the shifted values and keeps the pair
 * ordered, and end closes the edit.
 */
#include "periphery/compressor/ThresholdDrag.h"

#include "periphery/compressor/CompressorScale.h"

void ThresholdDrag::begin (juce::AudioProcessorValueTreeState* state, float normalisedY, std::initializer_list<juce::AudioParameterFloat*> thresholds)
{
    // Ends any drag still open, so a new press never merges into an earlier edit.
    end();
    edit.begin (state);
    downNormalisedY = normalisedY;

    for (auto* threshold : thresholds)
    {
        if (threshold == nullptr)
            continue;

        grabbed.push_back ({ threshold, CompressorScale::normaliseLevel (threshold->get()) });
    }
}

void ThresholdDrag::drag (float normalisedY, juce::AudioParameterFloat* upper, juce::AudioParameterFloat* lower)
{
    constexpr auto range = CompressorScale::rangeDecibels;

    for (const auto& grab : grabbed)
        edit.write (grab.parameter, juce::jlimit (-range, 0.0f, (normalisedY - downNormalisedY + grab.startNormalised) * range - range));

    if (upper == nullptr || lower == nullptr)
        return;

    // When the upper reads below the lower, the lower is written with the upper's value.
    if (upper->get() < lower->get())
        edit.write (lower, upper->get());

    if (lower->get() > upper->get())
        edit.write (upper, lower->get());
}

void ThresholdDrag::end()
{
    edit.end();
    grabbed.clear();
}
