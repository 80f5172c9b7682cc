#pragma once

#include "Preset.h"

#include <ostream>

// GoogleTest printers for presets, found by argument-dependent lookup: a failure names the presets
// (alone, as pointers or in containers) instead of showing their bytes or addresses. Every test file
// of an executable that compares presets includes this header, so that all print them alike.

inline const char* presetKindName (int kind)
{
    switch (kind)
    {
        case PresetKind::userFile:
            return "user file";
        case PresetKind::defaultState:
            return "default state";
        case PresetKind::archiveEntry:
            return "archive entry";
        case PresetKind::folderFile:
            return "folder file";
        default:
            return "unknown kind";
    }
}

/** "HALL" (user file /path/Hall.rbprs, favourite) */
inline void PrintTo (const Preset& preset, std::ostream* out)
{
    *out << "\"" << preset.name << "\" (" << presetKindName (preset.kind);

    if (preset.path.isNotEmpty())
        *out << " " << preset.path;

    *out << (preset.favourite ? ", favourite)" : ")");
}

inline void PrintTo (const Preset* preset, std::ostream* out)
{
    if (preset == nullptr)
        *out << "no preset";
    else
        PrintTo (*preset, out);
}

inline void PrintTo (Preset* preset, std::ostream* out)
{
    PrintTo (static_cast<const Preset*> (preset), out);
}
