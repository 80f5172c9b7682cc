/*
 * Resolves each folder location by checking a process-wide override table first and falling back
 * to the system's folder. The overrides sit in one mutex-guarded array indexed by the enum.
 * ScopedOverride and ScopedSandbox set them in their constructors and restore them in their
 * destructors. On Linux and BSD the Documents look-up is cached for each value of HOME and
 * XDG_CONFIG_HOME.
 */
#include "PlatformFolders.h"

#include "XdgUserDirs.h"

#include <array>
#include <cstdlib>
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
        // A function-local static is initialised once on first use, even with concurrent callers.
        static Overrides overrides;
        return overrides;
    }

    // The three enumerators map to slots 0..2 of the three-entry array.
    size_t slotOf (Location location) { return static_cast<size_t> (location); }

    std::optional<juce::File> findOverride (Location location)
    {
        auto& overrides = getOverrides();
        const std::lock_guard<std::mutex> guard (overrides.lock);
        // Returns a copy, so the caller never holds the lock.
        return overrides.folders[slotOf (location)];
    }

#if JUCE_LINUX || JUCE_BSD
    /** The Documents folder, looked up once for each value of the two variables it depends on
        (so once in a plug-in's life; a test that points HOME elsewhere gets a fresh look-up). */
    juce::File getCachedDocumentsFolder()
    {
        struct Cache
        {
            std::mutex lock;
            std::optional<std::string> key;
            juce::File folder;
        };

        static Cache cache;

        const auto variable = [] (const char* name)
        {
            const auto* value = std::getenv (name);
            // The '=' prefix tells an unset variable (empty) from one set to an empty string
            // ("="), and the NUL separator keeps the two values from running together.
            return value != nullptr ? std::string (1, '=') + value : std::string();
        };

        const auto key = variable ("HOME") + '\0' + variable ("XDG_CONFIG_HOME");
        // The look-up runs under the lock, so concurrent callers with a new key wait for it rather
        // than repeat it.
        const std::lock_guard<std::mutex> guard (cache.lock);

        if (cache.key != key)
        {
            cache.folder = XdgUserDirs::findDocumentsFolder();
            cache.key = key;
        }

        return cache.folder;
    }
#endif

    juce::File getSystemFolder (Location location)
    {
        switch (location)
        {
            case Location::documents:
#if JUCE_LINUX || JUCE_BSD
                // Not JUCE's look-up: it reads the user-dirs file with no check, on every call.
                return getCachedDocumentsFolder();
#else
                // JUCE asks the shell for CSIDL_PERSONAL on Windows.
                return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
#endif
            case Location::sharedData:
#if JUCE_WINDOWS
                return juce::File ("C:/ProgramData");
#else
                return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
#endif
            case Location::settings:
#if JUCE_LINUX || JUCE_BSD
            {
                // Where JUCE has always put it (its look-up would read the user-dirs file too).
                const auto home = XdgUserDirs::getHomeFolder();
                // An empty home gives an empty file, as getFolder promises when the system cannot
                // say.
                return home != juce::File() ? home.getChildFile (".config") : juce::File();
            }
#else
                return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
#endif
        }

        // Reached only for a value outside the enumerators, which gives an empty file.
        return {};
    }
} // namespace

juce::File getFolder (Location location)
{
    // An override holding an empty file still wins, making the location unavailable.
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
    // Only an earlier override is saved, not the system folder, so nested scopes restore in
    // reverse order.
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

// Members are built in declaration order and destroyed in reverse, so the three overrides are
// undone with the last one set undone first.
ScopedSandbox::ScopedSandbox (const juce::File& root)
    : sandboxRoot (root),
      documents (Location::documents, root.getChildFile ("Documents")),
      sharedData (Location::sharedData, root.getChildFile ("ProgramData")),
      settings (Location::settings, root.getChildFile ("Settings"))
{
}
} // namespace PlatformFolders
