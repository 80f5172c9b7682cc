#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Number text in property lists, independent of the process locale. */
namespace PlistNumberText
{
/** The value in single precision with 6 significant digits, the shorter of
    fixed and exponent notation, as C's "%g" writes it in the "C" locale:
    0, 20.0015, 16018, -6, 1e+06, 1.5e-05. */
juce::String format (float value);

/** The number a text holds (surrounding white space allowed), or nothing when
    the text is empty, is not entirely one number ("1.2.3", "e5", "+-5"), or is
    not finite ("nan", "inf", "1e9999999999"). The one reader of numbers in
    presets and host states; locale-independent, allocates a copy of the text. */
std::optional<double> parse (const juce::String& text);

/** The finite number a parameter tree's value holds: a number as it is, text
    as parse reads it, nothing for anything else. Trees read from text hold
    text; converting it with juce::var's own operator double would go through
    JUCE's number reader, which reads some texts otherwise ("0e400" as inf)
    and overflows on huge exponents. */
std::optional<double> finiteNumber (const juce::var& value);
} // namespace PlistNumberText
