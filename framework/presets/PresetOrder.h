#pragma once

#include "Preset.h"

#include <vector>

/** Compares presets for the lists: "DEFAULT" first, then by name (code points). */
bool comparePresets (const Preset* a, const Preset* b);

/** The presets of that name (apart from "DEFAULT" itself) in a list sorted by
    comparePresets, found by halving it: never a pass over a large library. */
std::vector<Preset*> presetsNamed (const std::vector<Preset*>& sortedPresets, const juce::String& name);
