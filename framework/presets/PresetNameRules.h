#pragma once

#include <juce_core/juce_core.h>

/** Why a name typed by the user cannot become a preset file name inside the
    presets folder on every platform the plug-in runs on, in a few words fit
    for the save-as dialog's title line; empty when it can. Refused: the empty
    name, "." and "..", path separators, characters that Windows or macOS
    forbid in file names, control characters and the other characters that
    XML cannot hold (U+FFFE, U+FFFF), a trailing dot or space (Windows
    would drop them and name another file) and Windows' reserved device names
    (CON, PRN, AUX, NUL, CONIN$, CONOUT$, CLOCK$, COM and LPT followed by a
    digit or a superscript digit), with or without an extension. */
juce::String presetNameProblem (const juce::String& name);

/** True when presetNameProblem finds nothing. */
bool isValidPresetName (const juce::String& name);
