#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>
#include <utility>

/** The favourites text stored in the plug-in's settings: one line per
    favourite, the directory's name, "/", the preset's name and a line feed.

    A line feed inside a name is written as backslash-n, so that every name
    keeps to its own line; names without one are written exactly as earlier
    versions wrote them, and their lines read as before. Earlier versions
    wrote upper-case names, in which a backslash is never followed by a
    lower-case letter: only such pairs are escapes (backslash-n a line feed,
    backslash-b a backslash), and a backslash is written as backslash-b only
    where an escape letter follows it. Nothing else is special: quotes, tabs,
    carriage returns and further slashes are part of the name. Directory
    names are folder names and hold no "/".

    Pure functions; they allocate, so never on the audio thread. */
namespace FavouritesText
{
/** The line (without its line feed) that marks a preset of that directory as a favourite. */
juce::String lineFor (const juce::String& directoryName, const juce::String& presetName);

/** The directory and preset names of a line; nothing for a line without "/". */
std::optional<std::pair<juce::String, juce::String>> namesIn (const juce::String& line);

/** The line with both names upper-cased as NameFold::toUpperCase does: the
    line of the presets listed under those names. A line without "/" as it is. */
juce::String foldedLine (const juce::String& line);

/** Whether folding and escaping leave every byte of the line as it is (no
    escape, no lower-case ASCII letter, nothing outside ASCII): such a line is
    its own folded line and its own key. Most lines are. */
bool foldsToItself (std::string_view line);

/** The form in which lines compare: both names as NameFold::matchingKey gives
    them, so that a line stored by a version that upper-cased names by the
    host's locale matches the line written here; a line without "/" as it is. */
juce::String matchingKey (const juce::String& line);

/** The non-empty lines of a text, split at line feeds only. */
juce::StringArray splitLines (const juce::String& text);

/** Each line followed by a line feed; the empty text for no lines. */
juce::String joinLines (const juce::StringArray& lines);
} // namespace FavouritesText
