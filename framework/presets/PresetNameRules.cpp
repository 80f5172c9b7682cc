#include "PresetNameRules.h"

namespace
{
bool isReservedDeviceName (const juce::String& name)
{
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;

    if (stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT")))
        return juce::CharacterFunctions::isDigit (stem[3]) && stem[3] != '0';

    return false;
}
} // namespace

bool isValidPresetName (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;

    for (auto character : name)
    {
        if (character < 0x20 || character == 0x7f)
            return false;

        if (juce::String ("/\\:*?\"<>|").containsChar (character))
            return false;
    }

    if (name.endsWithChar ('.') || name.endsWithChar (' '))
        return false;

    return ! isReservedDeviceName (name);
}
