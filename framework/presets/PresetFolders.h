#pragma once

#include <juce_core/juce_core.h>

/** The plug-in's folders on disk. Each function creates the levels it names
    when they are missing and returns the empty juce::File when the base
    folder is unknown or a level cannot be created; callers treat the empty
    file as "unavailable". They touch the file system: message thread or
    background threads only, never the audio thread. */

/** Documents/TAVRIX/TAVRIX Reverb, then sub when it is not empty. */
juce::File getUserDataFolder (const juce::String& sub);

/** The machine-wide data folder/TAVRIX/TAVRIX Reverb/sub (an empty sub names
    "TAVRIX Reverb" again, as the folder has always been laid out). */
juce::File getSharedDataFolder (const juce::String& sub);
