#include "PresetFolders.h"

#include "PlatformFolders.h"

namespace
{
constexpr const char* makerFolderName = "TAVRIX";
constexpr const char* productFolderName = "TAVRIX Reverb";

juce::File descend (juce::File base, const juce::StringArray& levels)
{
    if (base == juce::File())
        return {};

    for (const auto& level : levels)
    {
        base = base.getChildFile (level);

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
    return descend (PlatformFolders::getSharedDataFolder(),
                    { makerFolderName, productFolderName, sub.isNotEmpty() ? sub : juce::String (productFolderName) });
}

bool ensureDirectoryExists (const juce::File& folder)
{
    if (folder == juce::File())
        return false;

    if (PlatformFolders::exists (folder))
        return true;

    // Another process (an instance in another host) may make it, or one of its
    // parents, at the same moment: the levels it made are there for a second try.
    return folder.createDirectory().wasOk() || PlatformFolders::exists (folder) || folder.createDirectory().wasOk();
}

bool isDirectChildOf (const juce::File& file, const juce::File& folder)
{
    return file != juce::File() && folder != juce::File() && file.getParentDirectory() == folder;
}
