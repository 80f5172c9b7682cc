/*
 * Builds a parameter from its spec and turns plain values into display text. valueToText tries
 * choice labels, then the text callback, then choice values, and only then formats by unit. Each
 * number goes through formatNumber, which switches to two digits with no leading zero for ranges
 * inside (-1, 1). SyncRateParameter maps a value to a tempo ratio from its table.
 */
#include "Parameter.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace
{
// std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
long nearestInteger (float value) { return std::lround (value); }

std::string formatFixed (float value, int decimals)
{
    std::ostringstream stream;
    stream << std::fixed << std::setprecision (decimals) << value;
    return stream.str();
}

/** Digits after the point once trailing zeros are dropped. */
int significantDecimals (const std::string& text)
{
    // For example, "0.250000" gives 2 and "3.000000" gives 0.
    const auto point = text.find ('.');

    if (point == std::string::npos)
        return 0;

    auto last = text.size();

    while (last > point + 1 && text[last - 1] == '0')
        --last;

    return (int) (last - point - 1);
}

template <typename Element>
const Element& elementAt (const std::vector<Element>& elements, long position)
{
    // An out-of-range choice index throws rather than reading past the vector.
    if (position < 0 || (std::size_t) position >= elements.size())
        throw std::out_of_range ("parameter choice index out of range");

    return elements[(std::size_t) position];
}
} // namespace

Parameter::Parameter (int entryIndex, std::string identifier, const ParameterSpec& spec, float defaultParameterValue)
    : ParameterBase (entryIndex, std::move (identifier), 0),
      min (spec.min),
      max (spec.max),
      defaultValue (defaultParameterValue),
      unit (spec.unit),
      flags (spec.flags),
      skew (spec.skew),
      choiceValues (spec.choiceValues),
      choiceLabels (spec.choiceLabels),
      links (spec.links),
      fromNormalised (spec.fromNormalised),
      toNormalised (spec.toNormalised),
      textCallback (spec.textCallback)
{
    // Smoothing is on unless the noSmoothing flag is set, and only integer parameters without
    // choice values round.
    const bool smoothed = (flags & ParameterFlag::noSmoothing) == 0;
    const bool roundsToInt = unit == ParameterUnit::integer && choiceValues.empty();
    runtimeValue = std::make_unique<ParameterValue> (smoothed, roundsToInt);
}

Parameter::~Parameter() = default;

std::string Parameter::valueToText (float value) const
{
    if (! choiceLabels.empty())
        return elementAt (choiceLabels, nearestInteger (value));

    if (textCallback != nullptr)
        return textCallback ((int) nearestInteger (value));

    if (! choiceValues.empty())
    {
        // A choice value prints with just the decimals it needs: 0.25 is first formatted as
        // "0.250000", which gives "0.25", and 3 gives "3".
        const float choice = elementAt (choiceValues, nearestInteger (value));
        return formatFixed (choice, significantDecimals (formatFixed (choice, 6)));
    }

    switch (unit)
    {
        case ParameterUnit::integer:
            return formatNumber (value, 0);
        case ParameterUnit::toggle:
            return nearestInteger (value) == 1 ? "On" : "Off";
        case ParameterUnit::percent:
            return formatNumber (value, 0) + "%";
        case ParameterUnit::seconds:
            return formatNumber (value, 1) + "s";
        case ParameterUnit::milliseconds:
            // 1500 shows as "1.5s" and 999 as "999ms".
            return value < 1000.0f ? formatNumber (value, 0) + "ms" : formatNumber (value / 1000.0f, 1) + "s";
        case ParameterUnit::degrees:
            return formatNumber (value, 0) + "\xc2\xb0";
        case ParameterUnit::rate:
        {
            if (hasFlag (ParameterFlag::rateInHertz))
                return formatNumber (value, 2) + "Hz";

            // Without rateInHertz, a rate in Hz shows as its period, so 4 gives "250ms" and 0.5
            // gives "2.0s".
            const float periodMs = 1000.0f / value;
            return periodMs < 1000.0f ? formatNumber (periodMs, 0) + "ms" : formatNumber (periodMs / 1000.0f, 1) + "s";
        }
        case ParameterUnit::frequency:
            // Below 10 Hz in magnitude one decimal is kept, so 5 gives "5.0Hz" and 400 gives
            // "400Hz".
            return formatNumber (value, (value >= 10.0f || value <= -10.0f) ? 0 : 1) + "Hz";
        case ParameterUnit::decibels:
            return formatNumber (value, 0) + "dB";
        default:
            return formatNumber (value, 1);
    }
}

std::string Parameter::formatNumber (float value, int decimals) const
{
    const bool insideUnitRange = std::abs (max) < 1.0f && std::abs (min) < 1.0f;

    // Inside the unit range, decimals is ignored and two digits are always used.
    if (! insideUnitRange)
        return formatFixed (value, decimals);

    auto text = formatFixed (value, 2);
    const std::size_t zeroPosition = (! text.empty() && text[0] == '-') ? 1 : 0;

    // Drop the zero before the point: 0.25 -> .25, -0.50 -> -.50.
    if (text.size() > zeroPosition + 1 && text[zeroPosition] == '0' && text[zeroPosition + 1] == '.')
        text.erase (zeroPosition, 1);

    return text;
}

float SyncRateParameter::ratioAt (float value) const
{
    if (ratios.empty())
        return 0.0f;

    const long last = (long) ratios.size() - 1;
    // The position is clamped to the table, so 2.6 picks entry 3 and -1 picks entry 0. A zero
    // denominator yields 0.
    const long position = std::max (0L, std::min (last, std::lround (value)));
    const auto& ratio = ratios[(std::size_t) position];
    return ratio.denominator != 0 ? (float) ratio.numerator / (float) ratio.denominator : 0.0f;
}
