#include "PlistNumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace PlistNumberText
{
juce::String format (float value)
{
    // std::to_chars formats as printf does in the "C" locale, whatever the
    // process locale is.
    std::array<char, 64> buffer {};
    const auto result = std::to_chars (buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return juce::String (buffer.data(), (size_t) (result.ptr - buffer.data()));
}

std::optional<double> parse (const juce::String& text)
{
    const auto trimmed = text.trim().toStdString();

    if (trimmed.empty())
        return std::nullopt;

    // from_chars does not take a leading '+', which some writers emit; one sign at most.
    const auto* first = trimmed.data();
    const auto* last = first + trimmed.size();

    if (*first == '+')
    {
        ++first;

        if (first == last || *first == '-')
            return std::nullopt;
    }

    double value = 0.0;
    const auto result = std::from_chars (first, last, value);

    if (result.ec != std::errc() || result.ptr != last || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

std::optional<double> finiteNumber (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
    {
        const auto number = (double) value;
        return std::isfinite (number) ? std::optional<double> (number) : std::nullopt;
    }

    return value.isString() ? parse (value.toString()) : std::nullopt;
}
} // namespace PlistNumberText
