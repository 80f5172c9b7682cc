#include "PlatformFolders.h"

#include <array>
#include <mutex>
#include <optional>

namespace PlatformFolders
{
namespace
{
    struct Overrides
    {
        std::mutex lock;
        std::array<std::optional<juce::File>, 3> folders;
    };

    Overrides& getOverrides()
    {
        static Overrides overrides;
        return overrides;
    }

    size_t slotOf (Location location) { return static_cast<size_t> (location); }

    std::optional<juce::File> findOverride (Location location)
    {
        auto& overrides = getOverrides();
        const std::lock_guard<std::mutex> guard (overrides.lock);
        return overrides.folders[slotOf (location)];
    }

    juce::File getSystemFolder (Location location)
    {
        switch (location)
        {
            case Location::documents:
                // JUCE asks the shell for CSIDL_PERSONAL on Windows.
                return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
            case Location::sharedData:
#if JUCE_WINDOWS
                return juce::File ("C:/ProgramData");
#else
                return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
#endif
            case Location::settings:
                return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
        }

        return {};
    }
} // namespace

juce::File getFolder (Location location)
{
    if (auto overridden = findOverride (location))
        return *overridden;

    return getSystemFolder (location);
}

bool exists (const juce::File& file)
{
    return file != juce::File() && file.exists();
}

bool isFolder (const juce::File& file)
{
    return file != juce::File() && file.isDirectory();
}

void setOverride (Location location, const juce::File& folder)
{
    auto& overrides = getOverrides();
    const std::lock_guard<std::mutex> guard (overrides.lock);
    overrides.folders[slotOf (location)] = folder;
}

void clearOverride (Location location)
{
    auto& overrides = getOverrides();
    const std::lock_guard<std::mutex> guard (overrides.lock);
    overrides.folders[slotOf (location)].reset();
}

ScopedOverride::ScopedOverride (Location location, const juce::File& folder)
    : overriddenLocation (location)
{
    if (auto old = findOverride (location))
    {
        hadPrevious = true;
        previous = *old;
    }

    setOverride (location, folder);
}

ScopedOverride::~ScopedOverride()
{
    if (hadPrevious)
        setOverride (overriddenLocation, previous);
    else
        clearOverride (overriddenLocation);
}

ScopedSandbox::ScopedSandbox (const juce::File& root)
    : sandboxRoot (root),
      documents (Location::documents, root.getChildFile ("Documents")),
      sharedData (Location::sharedData, root.getChildFile ("ProgramData")),
      settings (Location::settings, root.getChildFile ("Settings"))
{
}
} // namespace PlatformFolders
