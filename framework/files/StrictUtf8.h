#pragma once

#include <cstddef>

/** True when the bytes are UTF-8 in its shortest form and nothing else: every
    sequence complete, no overlong form (C0 AF for "/", F0 80 80 AF...), no
    surrogate (U+D800-U+DFFF), nothing above U+10FFFF and no zero byte.

    JUCE's own CharPointer_UTF8::isValidString accepts overlong forms, and
    juce::String copies such bytes into a buffer sized for the shorter
    character they decode to, so bytes from outside (a name read from a
    folder) are checked here before they become a juce::String.
    Pure function, any thread. */
bool isStrictUtf8 (const char* bytes, size_t numBytes) noexcept;
