#pragma once

#include <array>
#include <string>

/** Three version numbers, e.g. {1, 7, 0} for "1.7.0". */
using VersionNumbers = std::array<int, 3>;

/** Reads "a.b.c" into numbers: a decimal integer, then twice one skipped
    separator character and the next integer. A number that cannot be read
    becomes 0 and the remaining ones keep their values, so "1.8" gives
    {1, 8, 0} when numbers starts at {0, 0, 0}. Allocates (string stream). */
void parseVersionNumbers (VersionNumbers& numbers, const std::string& text);

/** True when latestVersion names a newer release than installedVersion
    (both parsed from {0, 0, 0}, compared number by number). */
bool isNewerVersion (const std::string& installedVersion, const std::string& latestVersion);
