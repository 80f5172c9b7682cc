#include "PresetFileText.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
/** While it lives, keeps opening the FIFO for writing and closing it again. A writer can open it
    only while a reader has it open, so this counts the readers it met, and each reader blocked in
    open() gets through to an empty read: a build that reads FIFOs fails here instead of hanging. */
class FifoWatcher
{
public:
    explicit FifoWatcher (const juce::File& fifo)
        : path (fifo.getFullPathName().toStdString()),
          thread ([this]
                  {
                      while (! stopping)
                      {
                          const auto descriptor = ::open (path.c_str(), O_WRONLY | O_NONBLOCK);

                          if (descriptor >= 0)
                          {
                              ++readersMet;
                              ::close (descriptor);
                          }

                          std::this_thread::sleep_for (std::chrono::milliseconds (1));
                      } })
    {
    }

    ~FifoWatcher()
    {
        stopping = true;
        thread.join();
    }

    int getReadersMet() const { return readersMet; }

private:
    std::string path;
    std::atomic<bool> stopping { false };
    std::atomic<int> readersMet { 0 };
    std::thread thread;
};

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
    FifoWatcher watcher (fifo);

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
        EXPECT_EQ (PresetFileText::isRegularFile (file), regular) << name;
        EXPECT_EQ (PresetFileText::readFile (file), regular ? "<plist/>" : "") << name;
    }

    EXPECT_FALSE (PresetFileText::isRegularFile (juce::File()));
    EXPECT_EQ (watcher.getReadersMet(), 0) << "the FIFO was opened";
}

TEST_F (NonRegularFilesTest, AFifoAmongTheUserPresetsNeitherBlocksStartUpNorLoadsAnything)
{
    writeTextFile (sandbox.getPresetsFolder().getChildFile ("My Verb.rbprs"),
                   "<plist><dict><key>InputGain</key><real>4.5</real></dict></plist>");
    const auto fifo = makeFifo (sandbox.getPresetsFolder().getChildFile ("Pipe.rbprs"));
    FifoWatcher watcher (fifo);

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

    EXPECT_EQ (watcher.getReadersMet(), 0) << "the FIFO was opened";
}
#else
TEST (NonRegularFilesTest, NeedsFifos)
{
    GTEST_SKIP() << "no mkfifo on this platform";
}
#endif
