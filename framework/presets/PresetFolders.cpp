/*
 * Finds the plug-in's folders by walking maker, product and sub levels under a platform base
 * folder. Each level is created as needed, and the empty juce::File is returned when the base is
 * unknown or a level cannot be made.
 */
#include "PresetFolders.h"

#include "FileSystemHelpers.h"
#include "PlatformFolders.h"

namespace
{
constexpr const char* makerFolderName = "TAVRIX";
constexpr const char* productFolderName = "TAVRIX Reverb";

juce::File descend (juce::File base, const juce::StringArray& levels)
{
    // An unknown base stops here and yields the empty file.
    if (base == juce::File())
        return {};

    for (const auto& level : levels)
    {
        base = base.getChildFile (level);

        // The walk stops at the first level that cannot be created.
        if (! ensureDirectoryExists (base))
            return {};
    }

    return base;
}
} // namespace

juce::File getUserDataFolder (const juce::String& sub)
{
    juce::StringArray levels { makerFolderName, productFolderName };

    if (sub.isNotEmpty())
        levels.add (sub);

    return descend (PlatformFolders::getDocumentsFolder(), levels);
}

juce::File getSharedDataFolder (const juce::String& sub)
{
    // An empty sub names the product folder a second time.
    return descend (PlatformFolders::getSharedDataFolder(),
                    { makerFolderName, productFolderName, sub.isNotEmpty() ? sub : juce::String (productFolderName) });
}
