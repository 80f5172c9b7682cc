/*
 * Checks how PlatformFolders resolves its locations. A ScopedSandbox roots Documents, ProgramData
 * and Settings in one folder, and a ScopedOverride replaces a single location and undoes itself on
 * leaving scope. An empty override yields an empty File, and exists and isFolder tell files,
 * folders, missing paths and the empty path apart.
 */
#include "PlatformFolders.h"
#include "ScopedEnvironment.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
// Deletes its whole folder when it goes out of scope, so a test leaves nothing on disk even when
// an expectation fails.
struct TemporaryRoot
{
    ~TemporaryRoot() { folder.deleteRecursively(); }

    juce::File folder = createUniqueTemporaryFolder ("tavrix-folders-test");
};
} // namespace

TEST (PlatformFolders, OverridesReplaceEveryLocationAndAreRestored)
{
    TemporaryRoot root;
    // The system's folder is looked up in this test's own home, never in the real one.
    ScopedEnvironment environment;
    environment.set ("HOME", root.folder.getChildFile ("home").getFullPathName().toStdString());
    environment.set ("XDG_CONFIG_HOME", std::nullopt);
    // Read before any sandbox or override, so the last check can prove that leaving both scopes
    // restored the system look-up.
    const auto systemDocuments = PlatformFolders::getDocumentsFolder();

    {
        PlatformFolders::ScopedSandbox sandbox (root.folder);
        EXPECT_EQ (PlatformFolders::getDocumentsFolder(), root.folder.getChildFile ("Documents"));
        EXPECT_EQ (PlatformFolders::getSharedDataFolder(), root.folder.getChildFile ("ProgramData"));
        EXPECT_EQ (PlatformFolders::getSettingsFolder(), root.folder.getChildFile ("Settings"));

        {
            PlatformFolders::ScopedOverride inner (PlatformFolders::Location::documents, root.folder.getChildFile ("Other"));
            EXPECT_EQ (PlatformFolders::getDocumentsFolder(), root.folder.getChildFile ("Other"));
        }

        // Leaving the inner override falls back to the sandbox's folder, not to the system one.
        EXPECT_EQ (PlatformFolders::getDocumentsFolder(), root.folder.getChildFile ("Documents"));
    }

    EXPECT_EQ (PlatformFolders::getDocumentsFolder(), systemDocuments);
}

TEST (PlatformFolders, AnEmptyOverrideMakesTheLocationUnavailable)
{
    PlatformFolders::ScopedOverride unavailable (PlatformFolders::Location::documents, juce::File());
    EXPECT_EQ (PlatformFolders::getDocumentsFolder(), juce::File());
}

TEST (PlatformFolders, ExistenceChecks)
{
    TemporaryRoot root;
    const auto file = root.folder.getChildFile ("file.txt");
    ASSERT_TRUE (file.replaceWithText ("x"));

    EXPECT_TRUE (PlatformFolders::exists (file));
    EXPECT_TRUE (PlatformFolders::exists (root.folder));
    EXPECT_FALSE (PlatformFolders::exists (root.folder.getChildFile ("missing")));
    EXPECT_FALSE (PlatformFolders::exists (juce::File()));
    EXPECT_TRUE (PlatformFolders::isFolder (root.folder));
    EXPECT_FALSE (PlatformFolders::isFolder (file));
}
