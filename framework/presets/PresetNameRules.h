#pragma once

#include <juce_core/juce_core.h>

/** True when a name typed by the user can become a preset file name inside
    the presets folder on every platform the plug-in runs on: not empty, not
    "." or "..", no path separators, no characters that Windows or macOS
    forbid in file names, no control characters, no trailing dot or space
    (Windows would drop them and name another file) and no reserved device
    name such as CON or LPT1. */
bool isValidPresetName (const juce::String& name);
