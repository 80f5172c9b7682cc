#include "MoveWithoutReplacing.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

// A file moves to a free name; a name that is taken, by a file, a folder or a link to nothing,
// keeps what is there, and the file stays where it was.
TEST (MoveWithoutReplacing, MovesToAFreeNameAndNeverReplacesAnything)
{
    const auto folder = createUniqueTemporaryFolder ("tavrix-files-test");
    const auto file = folder.getChildFile ("changes");
    ASSERT_TRUE (file.replaceWithText ("mine"));

    const auto takenByFile = folder.getChildFile ("file");
    ASSERT_TRUE (takenByFile.replaceWithText ("the user's"));
    const auto takenByFolder = folder.getChildFile ("folder");
    ASSERT_TRUE (takenByFolder.getChildFile ("inside").create());
    juce::Array<juce::File> taken { takenByFile, takenByFolder };
#if ! JUCE_WINDOWS
    const auto takenByLink = folder.getChildFile ("link");
    ASSERT_TRUE (folder.getChildFile ("nothing").createSymbolicLink (takenByLink, false));
    taken.add (takenByLink);
#endif

    for (const auto& name : taken)
    {
        EXPECT_FALSE (moveWithoutReplacing (file, name)) << name.getFileName();
        EXPECT_EQ (file.loadFileAsString(), "mine");
    }

    EXPECT_EQ (takenByFile.loadFileAsString(), "the user's");
    EXPECT_TRUE (takenByFolder.getChildFile ("inside").existsAsFile());
#if ! JUCE_WINDOWS
    EXPECT_TRUE (takenByLink.isSymbolicLink());
#endif

    const auto free = folder.getChildFile ("changes.moved");
    EXPECT_TRUE (moveWithoutReplacing (file, free));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (free.loadFileAsString(), "mine");
    EXPECT_FALSE (moveWithoutReplacing (file, folder.getChildFile ("again")));

    folder.deleteRecursively();
}
