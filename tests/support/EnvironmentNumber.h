#pragma once

#include <cstdlib>

/** A positive whole number from the environment variable, else fallback: the sizes, rounds and
    bounds that tests and benchmarks let be raised by hand to measure. */
inline int positiveNumberFromEnvironment (const char* name, int fallback)
{
    const auto* text = std::getenv (name);
    const auto number = text != nullptr ? std::atoi (text) : 0;
    return number > 0 ? number : fallback;
}
