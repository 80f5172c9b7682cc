/*
 * Checks a name the user typed and returns the first problem it finds as a short message, or empty
 * text when there is none: each character is checked first, then the name's ending, then Windows'
 * reserved names. isValidPresetName only tests whether that message is empty.
 */
#include "PresetNameRules.h"

#include "NameFold.h"
#include "XmlCharacters.h"

namespace
{
/** Windows opens a device for these names, whatever extension follows. */
bool isReservedDeviceName (const juce::String& name)
{
    // The stem is the text before the first dot, with trailing spaces trimmed and upper-cased, so
    // "con.txt" and "Con .fxp" both give "CON".
    const auto stem = NameFold::toUpperCase (name.upToFirstOccurrenceOf (".", false, false).trimEnd());

    for (const auto* device : { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$" })
        if (stem == device)
            return true;

    // "COM1" goes on to the last-character test, while "COM" and "COM10" are allowed.
    if (stem.length() != 4 || ! (stem.startsWith ("COM") || stem.startsWith ("LPT")))
        return false;

    // Windows reserves COM0-COM9 and LPT0-LPT9, and the same names with ¹, ² or ³.
    const auto last = stem[3];
    return juce::CharacterFunctions::isDigit (last) || last == 0xb9 || last == 0xb2 || last == 0xb3;
}

constexpr const char* forbiddenCharacters = "/\\:*?\"<>|";
} // namespace

juce::String presetNameProblem (const juce::String& name)
{
    if (name.isEmpty())
        return "Enter a name";

    for (auto character : name)
    {
        // Control characters are tested before the XML test, so a tab gets this message rather
        // than the "cannot be stored" one.
        if (character < 0x20 || character == 0x7f)
            return "Name holds a control character";

        if (! XmlCharacters::isAllowed (character))
            return "Name holds a character that cannot be stored";

        if (juce::String (forbiddenCharacters).containsChar (character))
            return "Name cannot contain " + juce::String::charToString (character);
    }

    // This also refuses "." and "..", since both end in a dot.
    if (name.endsWithChar ('.') || name.endsWithChar (' '))
        return "Name cannot end in a dot or space";

    if (isReservedDeviceName (name))
        return "Name is reserved by Windows";

    return {};
}

bool isValidPresetName (const juce::String& name)
{
    return presetNameProblem (name).isEmpty();
}
