#pragma once

#include <juce_core/juce_core.h>

#include <ostream>

// GoogleTest printers for JUCE types it cannot print itself (it would show their bytes), found by
// argument-dependent lookup. A test file that compares such values includes this header, as does
// every file of its executable that compares the same type, so that all print them alike.
// Header-only, so that the host tests, which link their own copy of JUCE, can use it too.
namespace juce
{
/** { "FIRST", "SECOND" } */
inline void PrintTo (const StringArray& strings, std::ostream* out)
{
    *out << "{";

    for (int i = 0; i < strings.size(); ++i)
        *out << (i == 0 ? " \"" : ", \"") << strings[i] << "\"";

    *out << (strings.isEmpty() ? "}" : " }");
}
} // namespace juce
