/*
 * Parses dotted version strings into three integers and compares them.
 */
#include "header/VersionNumbers.h"

#include <sstream>

void parseVersionNumbers (VersionNumbers& numbers, const std::string& text)
{
    std::istringstream stream (text);
    stream >> numbers[0];

    for (size_t i = 1; i < numbers.size(); ++i)
    {
        // Skips one character whatever it is, not only a dot.
        stream.ignore (1);
        stream >> numbers[i];
    }
}

bool isNewerVersion (const std::string& installedVersion, const std::string& latestVersion)
{
    VersionNumbers installed {};
    VersionNumbers latest {};
    parseVersionNumbers (installed, installedVersion);
    parseVersionNumbers (latest, latestVersion);
    // std::array compares lexicographically: {1, 7, 9} < {1, 8, 0} because 7 < 8.
    return installed < latest;
}
