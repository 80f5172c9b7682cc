#pragma once

#include <juce_core/juce_core.h>

/** How preset and directory names are upper-cased: Unicode's simple
    upper-case mapping, from a table compiled in, so that every host lists a
    file under the same name and finds the same file for a name.
    juce::String::toUpperCase follows the process's C locale instead: only
    ASCII in the "C" locale that JUCE hosts keep, i to İ in a Turkish one.

    Pure functions; they allocate, so never on the audio thread. */
namespace NameFold
{
/** The character's one-character upper case; itself when it has none (ß). */
juce::juce_wchar toUpperCase (juce::juce_wchar character) noexcept;

/** The text with every character upper-cased; the same text, not a copy, when nothing changes. */
juce::String toUpperCase (const juce::String& text);

/** The form in which names stored by earlier versions are compared: the
    upper case, with İ read as I. Those versions upper-cased by the host's
    locale, and a Turkish one made "MİX" of "Mix"; the other locales' upper
    cases fold to the same text as here. */
juce::String matchingKey (const juce::String& text);
} // namespace NameFold
