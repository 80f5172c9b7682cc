#include "EditorTestFixture.h"

#include "PresetManager.h"
#include "ReverbEditor.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
/** Plays blocks of noise through a processor on a thread of its own, automating parameters from
    that thread as a host does, until it is stopped. Nothing here asserts on timing. */
class AudioThread
{
public:
    explicit AudioThread (ReverbProcessor& processorToPlay)
        : processor (processorToPlay)
    {
        processor.prepareToPlay (48000.0, blockSize);
        thread = std::thread ([this]
                              { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    /** Returns once at least one block has gone through. */
    void waitForFirstBlock() const
    {
        while (blocks.load() == 0)
            std::this_thread::yield();
    }

    std::atomic<int> blocks { 0 };
    std::atomic<bool> allFinite { true };

private:
    static constexpr int blockSize = 256;

    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (1234);
        auto* filterType = processor.parameters.getParameter ("InputFilterType");
        auto* roomSize = processor.parameters.getParameter ("RoomSize");
        auto* ducking = processor.parameters.getParameter ("DuckingThreshold");

        while (! stopping)
        {
            const auto block = blocks.load();

            // The editor listens to these on this thread: the filter pad and the rules.
            filterType->setValueNotifyingHost ((float) (block % 2));
            roomSize->setValueNotifyingHost (random.nextFloat());
            ducking->setValueNotifyingHost (random.nextFloat());

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, 0.5f * (random.nextFloat() - 0.5f));

            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        allFinite = false;

            ++blocks;
        }
    }

    ReverbProcessor& processor;
    std::atomic<bool> stopping { false };
    std::thread thread;
};

/** One round of what a user does on the message thread: open the editor, let it tick, load a
    preset, save and restore the state, close the editor. */
void messageThreadRound (ReverbProcessor& processor, int round)
{
    auto editor = std::make_unique<ReverbEditor> (processor);

    for (int tick = 0; tick < 3; ++tick)
    {
        editor->timerCallback();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    auto& manager = processor.getPresetManager();
    const auto& presets = manager.presets;
    manager.loadPreset (presets[(size_t) round % presets.size()]);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    processor.setStateInformation (state.getData(), (int) state.getSize());

    editor->timerCallback();
    editor.reset();
}
} // namespace

using EditorThreadsStressTest = EditorFixture;

TEST_F (EditorThreadsStressTest, TwoInstancesPlayWhileTheirEditorsOpenAndClose)
{
    auto second = std::make_unique<ReverbProcessor>();

    {
        AudioThread firstAudio (*processor);
        AudioThread secondAudio (*second);
        firstAudio.waitForFirstBlock();
        secondAudio.waitForFirstBlock();

        for (int round = 0; round < 12; ++round)
        {
            messageThreadRound (*processor, round);
            messageThreadRound (*second, round + 1);
        }

        firstAudio.stop();
        secondAudio.stop();
        EXPECT_TRUE (firstAudio.allFinite.load());
        EXPECT_TRUE (secondAudio.allFinite.load());
    }

    second.reset();
}
