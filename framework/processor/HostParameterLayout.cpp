/*
 * Builds the host parameters of the parameter tree from a parameter list: integer units become int
 * parameters, toggles become bools, and every other unit becomes a float parameter. A float
 * parameter's range uses the entry's own normalise callbacks when it has both of them, and
 * otherwise the linear mapping. The free conversion functions send a value that is not finite to
 * the range's start or to normalised zero. The curved mappings snap normalised values to a 0.001
 * grid in both directions. Text prefers the entry's own callback over valueToText, and every
 * lambda captures the entry by reference.
 */
#include "HostParameterLayout.h"

#include "Parameter.h"
#include "ParameterList.h"

#include <cmath>

namespace HostParameterLayout
{
namespace
{
    // The byte count is passed, so the whole std::string is read as UTF-8 up to its size.
    juce::String toJuceString (const std::string& text)
    {
        return juce::String::fromUTF8 (text.c_str(), (int) text.size());
    }

    juce::String textOfValue (const Parameter& parameter, float value)
    {
        if (parameter.textFunction)
            return toJuceString (parameter.textFunction (value));

        return toJuceString (parameter.valueToText (value));
    }

    std::unique_ptr<juce::RangedAudioParameter> createIntParameter (const Parameter& p, const juce::ParameterID& id)
    {
        // The second int argument, the maximum text length, is ignored. The int value goes to
        // textCallback as it is, and to valueToText as a float.
        auto text = [&p] (int value, int)
        {
            if (p.textCallback != nullptr)
                return toJuceString (p.textCallback (value));

            return toJuceString (p.valueToText ((float) value));
        };

        return std::make_unique<juce::AudioParameterInt> (id,
                                                          id.getParamID(),
                                                          (int) p.min,
                                                          (int) p.max,
                                                          (int) p.defaultValue,
                                                          juce::AudioParameterIntAttributes().withStringFromValueFunction (text));
    }

    std::unique_ptr<juce::RangedAudioParameter> createFloatParameter (const Parameter& p, const juce::ParameterID& id)
    {
        // JUCE's own linear mapping passes a NaN from a host straight on to the parameter's value
        // and to its slider; these mappings, the same for finite values, answer a value in range.
        const bool curved = p.fromNormalised != nullptr && p.toNormalised != nullptr;
        // The three lambdas are the range's from-normalised, to-normalised and legal-value
        // mappings. For example, with a range of 0 to 10, a NaN normalised value gives 0 and a
        // value of 15 snaps to 10.
        const juce::NormalisableRange<float> range (
            p.min,
            p.max,
            [&p, curved] (float start, float end, float normalised)
            { return curved ? convertFrom0to1 (p, start, end, normalised) : linearFrom0to1 (start, end, normalised); },
            [&p, curved] (float start, float end, float value)
            { return curved ? convertTo0to1 (p, start, end, value) : linearTo0to1 (start, end, value); },
            [] (float start, float end, float value)
            { return snapIntoRange (start, end, value); });

        auto text = [&p] (float value, int)
        { return textOfValue (p, value); };

        return std::make_unique<juce::AudioParameterFloat> (id,
                                                            id.getParamID(),
                                                            range,
                                                            p.defaultValue,
                                                            juce::AudioParameterFloatAttributes().withStringFromValueFunction (text));
    }
} // namespace

float linearFrom0to1 (float start, float end, float normalised) noexcept
{
    // For example, a range of 20 to 20000 with a normalised value of 0.5 gives 10010.
    return std::isfinite (normalised) ? start + (end - start) * normalised : start;
}

float linearTo0to1 (float start, float end, float value) noexcept
{
    // For example, a range of 0 to 10 with a value of 2.5 gives 0.25.
    return std::isfinite (value) ? (value - start) / (end - start) : 0.0f;
}

float snapIntoRange (float start, float end, float value) noexcept
{
    return std::isfinite (value) ? juce::jlimit (start, end, value) : start;
}

float snapToGrid (float normalised) noexcept
{
    if (! std::isfinite (normalised))
        return 0.0f;

    // For example, 0.12345 / 0.001 = 123.45, which rounds to 123 and gives about 0.123.
    return std::round (normalised / normalisedGrid) * normalisedGrid;
}

float convertFrom0to1 (const Parameter& parameter, float start, float end, float normalised) noexcept
{
    // The callback gets the snapped value and rewrites it in place as a one-element buffer, so
    // every plain value a host sets comes from a grid point.
    auto value = snapToGrid (normalised);
    parameter.fromNormalised (start, end, &value, 1);
    return value;
}

float convertTo0to1 (const Parameter& parameter, float start, float end, float value) noexcept
{
    // The check comes before the callback, because the callback receives the raw value.
    if (! std::isfinite (value))
        return 0.0f;

    parameter.toNormalised (start, end, &value, 1);
    return snapToGrid (value);
}

std::unique_ptr<juce::RangedAudioParameter> createHostParameter (const Parameter& parameter)
{
    const juce::ParameterID id { toJuceString (parameter.parameterID), 1 };

    if (parameter.unit == ParameterUnit::integer)
        return createIntParameter (parameter, id);

    if (parameter.unit == ParameterUnit::toggle)
        return std::make_unique<juce::AudioParameterBool> (id, id.getParamID(), parameter.defaultValue != 0.0f);

    return createFloatParameter (parameter, id);
}

juce::AudioProcessorValueTreeState::ParameterLayout create (const ParameterList& list)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The list's ordered sequence fixes the order in which the host sees the parameters.
    for (auto* parameter : list.ordered)
        layout.add (createHostParameter (*parameter));

    return layout;
}
} // namespace HostParameterLayout
