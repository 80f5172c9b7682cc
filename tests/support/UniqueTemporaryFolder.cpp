/*
 * Claims a fresh folder under the temporary directory by trying random hexadecimal names until the
 * filesystem creates one, and throws after 100 failed tries.
 */
#include "UniqueTemporaryFolder.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

juce::File createUniqueTemporaryFolder (const juce::String& prefix)
{
    const auto temporary = juce::File::getSpecialLocation (juce::File::tempDirectory);
    // create_directory does not make missing parents, so without this every attempt would fail.
    temporary.createDirectory();
    juce::Random random;

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = temporary.getChildFile (prefix + "-" + juce::String::toHexString (random.nextInt64()));
        std::error_code error;

        // create_directory reports false when the name already exists: only one caller wins it.
        if (std::filesystem::create_directory (candidate.getFullPathName().toRawUTF8(), error))
            return candidate;
    }

    throw std::runtime_error ("no temporary folder could be made for " + prefix.toStdString());
}
