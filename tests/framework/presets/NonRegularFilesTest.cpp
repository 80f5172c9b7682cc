#include "FileSystemHelpers.h"
#include "PresetFileText.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FifoRescuer.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
struct NonRegularFilesTest : public ::testing::Test
{
    juce::File makeFifo (const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
        return file;
    }

    static void link (const juce::File& target, const juce::File& link)
    {
        EXPECT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    }

    PresetSandbox sandbox;
};
} // namespace

TEST_F (NonRegularFilesTest, OnlyRegularFilesAndLinksToThemAreRead)
{
    const auto folder = sandbox.getDocuments();
    writeTextFile (folder.getChildFile ("plain.rbprs"), "<plist/>");
    const auto fifo = makeFifo (folder.getChildFile ("pipe.rbprs"));
    link (folder.getChildFile ("plain.rbprs"), folder.getChildFile ("to-plain.rbprs"));
    link (fifo, folder.getChildFile ("to-pipe.rbprs"));
    link (folder.getChildFile ("missing.rbprs"), folder.getChildFile ("dangling.rbprs"));
    FifoRescuer rescuer ({ fifo });

    const std::pair<const char*, bool> cases[] = {
        { "plain.rbprs", true },
        { "to-plain.rbprs", true },
        { "pipe.rbprs", false },
        { "to-pipe.rbprs", false },
        { "dangling.rbprs", false },
        { "missing.rbprs", false },
        { "", false },
    };

    for (const auto& [name, regular] : cases)
    {
        const auto file = juce::String (name).isEmpty() ? folder : folder.getChildFile (name);
        EXPECT_EQ (isRegularFile (file), regular) << name;
        EXPECT_EQ (PresetFileText::readFile (file), regular ? "<plist/>" : "") << name;
    }

    EXPECT_FALSE (isRegularFile (juce::File()));
    EXPECT_TRUE (rescuer.finish()) << "waited on the FIFO";
}

TEST_F (NonRegularFilesTest, AFifoAmongTheUserPresetsNeitherBlocksStartUpNorLoadsAnything)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs"),
                   "<plist><dict><key>InputGain</key><real>4.5</real></dict></plist>");
    const auto fifo = makeFifo (sandbox.getPresetsFolder().getChildFile ("Pipe.rbprs"));
    FifoRescuer rescuer ({ fifo });

    {
        // Start-up lists the user presets and reads their categories, also on the background reader.
        PresetInstance instance;
        auto& manager = *instance.manager;

        ASSERT_TRUE (manager.loadPreset (instance.find ("MY VERB")));
        EXPECT_FLOAT_EQ (instance.processor.getValue ("InputGain"), 4.5f);

        // What is there is listed but reads as nothing: it loads nothing, and says so.
        if (auto* pipe = instance.find ("PIPE"))
        {
            EXPECT_FALSE (manager.loadPreset (pipe));
            EXPECT_NE (manager.getLastLoadFailure(), juce::String());
            EXPECT_FLOAT_EQ (instance.processor.getValue ("InputGain"), 4.5f);
        }
    }

    EXPECT_TRUE (rescuer.finish()) << "waited on the FIFO";
}

TEST_F (NonRegularFilesTest, APresetSwappedForAFifoWhileItIsReadNeverHangsTheScanOrALoad)
{
    // The preset's name stands for a regular file and a FIFO in turn (each put there by one
    // rename), so the file can change between any look at the path and its opening.
    const auto folder = sandbox.getPresetsFolder();
    const auto path = folder.getChildFile ("Swap.rbprs");
    const auto regular = folder.getChildFile (".regular");
    const auto spare = folder.getChildFile (".spare");
    writeTextFile (regular, "<plist><dict><key>InputGain</key><real>4.5</real></dict></plist>");
    const auto fifo = makeFifo (folder.getChildFile (".fifo"));
    ASSERT_EQ (::link (regular.getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()), 0);

    FifoRescuer rescuer ({ fifo });
    {
        PresetInstance instance;
        auto& manager = *instance.manager;
        auto* swapped = instance.find ("SWAP");
        ASSERT_NE (swapped, nullptr);

        std::atomic<bool> stopping { false };
        std::thread swapper ([&]
                             {
                                 for (auto next = fifo; ! stopping; next = next == fifo ? regular : fifo)
                                 {
                                     ::link (next.getFullPathName().toRawUTF8(), spare.getFullPathName().toRawUTF8());
                                     ::rename (spare.getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8());
                                 } });

        // Each round loads it (a read on this thread) and lists the folder again, which has the
        // background reader read its categories (the file is new each time). A hang shows within
        // a few thousand swaps; the rounds stop early on a slow machine, well before the guard's bound.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (5);

        for (int round = 0; round < 20000 && std::chrono::steady_clock::now() < end; ++round)
        {
            manager.loadPreset (manager.presets.front()); // "DEFAULT", so that the next load reads the file
            manager.loadPreset (instance.find ("SWAP"));

            if (round % 16 == 0)
                manager.rescanUserPresets();
        }

        stopping = true;
        swapper.join();
    }

    EXPECT_TRUE (rescuer.finish()) << "waited on the FIFO";
}
#else
TEST (NonRegularFilesTest, NeedsFifos)
{
    GTEST_SKIP() << "no mkfifo on this platform";
}
#endif
