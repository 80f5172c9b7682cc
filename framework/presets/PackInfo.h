#pragma once

#include <juce_core/juce_core.h>

/** The type of a preset directory, kept in its PackInfo::directoryType. */
namespace PresetDirectoryType
{
constexpr int all = 0;
constexpr int user = 1;
constexpr int favourites = 2;
constexpr int folder = 3; ///< a folder of presets or a pack
} // namespace PresetDirectoryType

/** What a directory tells about itself: read from a pack's "packInfo.plist",
    or set for the fixed directories. A plain value, copied freely. */
struct PackInfo
{
    int directoryType = PresetDirectoryType::folder;
    juce::String name;
    juce::String description;
    juce::URL webAddress;
    juce::URL packageAddress;
    /** True only when the description carries the pack marker key. */
    bool isPack = false;
};
