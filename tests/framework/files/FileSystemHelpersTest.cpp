#include "FileSystemHelpers.h"
#include "UniqueTemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
struct EnsureDirectoryExistsTest : public ::testing::Test
{
    ~EnsureDirectoryExistsTest() override { root.deleteRecursively(); }

    juce::File root = createUniqueTemporaryFolder ("tavrix-folder-maker");
};
} // namespace

TEST_F (EnsureDirectoryExistsTest, MakesEveryLevelAndKeepsItsContract)
{
    const auto deep = root.getChildFile ("a/b/c");
    EXPECT_TRUE (ensureDirectoryExists (deep));
    EXPECT_TRUE (deep.isDirectory());
    EXPECT_TRUE (ensureDirectoryExists (deep)) << "a folder already there";

    const auto file = root.getChildFile ("file");
    ASSERT_TRUE (file.replaceWithText ("in the way"));
    EXPECT_TRUE (ensureDirectoryExists (file)) << "a file already at the path counts as there";
    EXPECT_FALSE (ensureDirectoryExists (file.getChildFile ("below"))) << "a file in the way of a level";
    EXPECT_FALSE (ensureDirectoryExists (juce::File()));
}

// Instances in several hosts make the settings folder on a first run at the same moment:
// whichever of them makes a level first, none fails. Each round the makers are let go together
// on a fresh deep folder, so they meet at every level; many rounds make a lost race show.
TEST_F (EnsureDirectoryExistsTest, MakersOfOneFolderAtTheSameMomentAllSucceed)
{
    constexpr int makerCount = 8, roundCount = 100;
    int failures = 0, missing = 0;

    for (int round = 0; round < roundCount; ++round)
    {
        const auto folder = root.getChildFile ("round " + juce::String (round) + "/settings/a/b/c/d/e/f");
        std::atomic<int> arrived { 0 }, failed { 0 };
        std::vector<std::thread> makers;

        for (int maker = 0; maker < makerCount; ++maker)
            makers.emplace_back ([&]
                                 {
                ++arrived;

                while (arrived.load() < makerCount)
                    std::this_thread::yield();

                if (! ensureDirectoryExists (folder))
                    ++failed; });

        for (auto& maker : makers)
            maker.join();

        failures += failed.load();
        missing += folder.isDirectory() ? 0 : 1;
    }

    EXPECT_EQ (failures, 0) << "of " << makerCount * roundCount << " makers";
    EXPECT_EQ (missing, 0) << "of " << roundCount << " rounds";
}
