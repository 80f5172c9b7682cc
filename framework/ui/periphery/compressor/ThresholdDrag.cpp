#include "periphery/compressor/ThresholdDrag.h"

#include "containers/ParameterWriter.h"
#include "periphery/compressor/CompressorScale.h"
#include "periphery/doubleslider/ChangeGesture.h"

void ThresholdDrag::begin (float normalisedY, std::initializer_list<juce::AudioParameterFloat*> thresholds)
{
    end();
    downNormalisedY = normalisedY;

    for (auto* threshold : thresholds)
    {
        if (threshold == nullptr)
            continue;

        grabbed.push_back ({ threshold, CompressorScale::normaliseLevel (threshold->get()) });
        setChangeGesture (threshold, true);
    }
}

void ThresholdDrag::drag (float normalisedY, juce::AudioParameterFloat* upper, juce::AudioParameterFloat* lower)
{
    constexpr auto range = CompressorScale::rangeDecibels;

    for (const auto& grab : grabbed)
        writePlainValue (grab.parameter, juce::jlimit (-range, 0.0f, (normalisedY - downNormalisedY + grab.startNormalised) * range - range));

    if (upper == nullptr || lower == nullptr)
        return;

    if (upper->get() < lower->get())
        writePlainValue (lower, upper->get());

    if (lower->get() > upper->get())
        writePlainValue (upper, lower->get());
}

void ThresholdDrag::end()
{
    for (const auto& grab : grabbed)
        setChangeGesture (grab.parameter, false);

    grabbed.clear();
}
