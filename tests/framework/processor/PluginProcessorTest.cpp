#include "MessageLoopWaits.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
/** Dice that give "Time" 100 ms and "Mix" 50 % (its value when built); the others as drawn. */
class FixedDiceKernel : public RecordingKernel
{
public:
    float randomParameterValue (std::map<int, float>, int index, float proposed) override
    {
        return index == 0 ? 100.0f : index == 2 ? 50.0f
                                                : proposed;
    }
};

/** The host's parameter callbacks in order, and how many came on another thread than the message
    thread; onMessageThread runs before each one that comes on the message thread. */
struct HostCallbacks : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor* processor, int index, float) override { note ("change", processor, index); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* processor, int index) override { note ("begin", processor, index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* processor, int index) override { note ("end", processor, index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<juce::String> calls;
    std::atomic<int> callsOnOtherThreads { 0 }, waitedInVain { 0 };
    std::function<void()> onMessageThread;

private:
    void note (const char* what, juce::AudioProcessor* processor, int index)
    {
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        {
            if (onMessageThread)
                onMessageThread();
        }
        else
        {
            ++callsOnOtherThreads;
        }

        calls.push_back (juce::String (what) + " " + processor->getParameters()[index]->getName (100));
    }
};

/** Counts the host's parameter notifications by host parameter index. */
struct HostNotifications : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++counts[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, int> counts;
};

/** What the timer of a processor built on another thread saw. */
struct ConstructionWitness
{
    std::atomic<bool> waiting { false }, built { false }, tickedWhileBuilding { false };
    std::atomic<int> ticks { 0 };
    juce::WaitableEvent mayFinish;
};

/** Built as JUCE's VST3 wrapper builds a processor on Linux: on the host's thread while the
    message thread runs. Its constructor holds at its end until the test lets it finish. */
class SlowlyBuiltProcessor final : public EffectProcessor
{
public:
    explicit SlowlyBuiltProcessor (ConstructionWitness& witnessToTell)
        : EffectProcessor (std::make_unique<RecordingKernel>(),
                           "test",
                           std::make_unique<PresetManager> ("tst", PresetManager::ArchiveData {}, "Default", std::make_unique<PresetParser>()),
                           BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true).withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          witness (witnessToTell)
    {
        witness.waiting = true;
        witness.mayFinish.wait (10000);
        witness.built = true;
        startMessageThreadCallbacks();
    }

    ~SlowlyBuiltProcessor() override { stopMessageThreadCallbacks(); }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

protected:
    void messageThreadTick() override
    {
        if (! witness.built)
            witness.tickedWhileBuilding = true;

        ++witness.ticks;
        EffectProcessor::messageThreadTick();
    }

private:
    ConstructionWitness& witness;
};

/** Counts its ticks (each once it has run). */
class TickCountingProcessor final : public TestEffectProcessor
{
public:
    explicit TickCountingProcessor (std::atomic<int>& ticksToCount) : ticks (ticksToCount) {}

protected:
    void messageThreadTick() override
    {
        TestEffectProcessor::messageThreadTick();
        ++ticks;
    }

private:
    std::atomic<int>& ticks;
};

/** Runs the message loop until the flag is set: the work on the other thread may wait for it.
    A thread that never sets it is stuck inside the processor, where it can be neither joined
    nor left running: the test fails and its program ends rather than hanging. */
void runMessageLoopUntilSet (const std::atomic<bool>& flag)
{
    if (MessageLoopWaits::runUntil ([&flag]
                                    { return flag.load(); }))
        return;

    ADD_FAILURE() << "the other thread did not finish within " << MessageLoopWaits::boundMs << " ms";
    std::abort();
}

struct ProcessorFixture : public ::testing::Test
{
    SandboxedFolders folders;
    TestEffectProcessor processor;

    std::vector<RecordingKernel::ProcessCall> processBlock (int numSamples, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        processor.recorder().processCalls.clear();
        processor.processBlock (buffer, midi);
        EXPECT_TRUE (midi.isEmpty());
        return processor.recorder().processCalls;
    }
};
} // namespace

TEST_F (ProcessorFixture, RendersLongBlocksCompletelyInKernelSizedCalls)
{
    processor.prepareToPlay (48000.0, 8292);
    const std::vector<RecordingKernel::ProcessCall> expected { { 4096, 0, 0 }, { 4096, 4096, 0 }, { 100, 8192, 0 } };
    EXPECT_EQ (processBlock (8292), expected);
}

TEST_F (ProcessorFixture, SplitsTheBlockAtNoteEvents)
{
    processor.prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), 100);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 3), 200);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 300);
    midi.addEvent (juce::MidiMessage::noteOff (1, 61), 700);

    const std::vector<RecordingKernel::ProcessCall> expected { { 100, 0, 0 }, { 200, 100, 0 }, { 211, 300, 0 }, { 1, 511, 0 } };
    EXPECT_EQ (processBlock (512, midi), expected);
}

TEST_F (ProcessorFixture, PrepareSetsTheRampLengthFromTheSingleToleranceConstant)
{
    for (const auto& [rate, ramp] : { std::pair { 44100.0, 881u }, { 48000.0, 959u }, { 96000.0, 1919u } })
    {
        processor.prepareToPlay (rate, 512);
        EXPECT_EQ (processor.getKernel()->rampSamples.load(), ramp) << rate;
        EXPECT_EQ (processor.getKernel()->parameterList->rampSamples.load(), ramp) << rate;
        EXPECT_EQ (processor.getKernel()->nyquist, (float) rate * 0.5f);
        EXPECT_EQ (processor.getKernel()->channelCount, 2);
    }

    processor.prepareToPlay (0.0, 512);
    processor.prepareToPlay (std::nan (""), 512);
    EXPECT_EQ (processor.getKernel()->rampSamples.load(), 1919u);
}

TEST_F (ProcessorFixture, ReportsAKernelLatencyChange)
{
    processor.prepareToPlay (48000.0, 64);
    processBlock (64);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    processor.recorder().latency = 64;
    processBlock (64);
    EXPECT_EQ (processor.getLatencySamples(), 64);
}

TEST_F (ProcessorFixture, AcceptsMatchingMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_TRUE (processor.isBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
    EXPECT_FALSE (processor.isBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
}

TEST_F (ProcessorFixture, FixedAnswersToTheHost)
{
    EXPECT_EQ (processor.getName(), "TAVRIX Reverb");
    EXPECT_EQ (processor.getProgramName (0), "None");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.supportsMPE());
}

TEST_F (ProcessorFixture, HostParametersFollowTheListWithTheNormalisedGrid)
{
    const auto& hostParameters = processor.getParameters();
    ASSERT_EQ (hostParameters.size(), 4);
    EXPECT_EQ (hostParameters[0]->getName (100), "Time");
    EXPECT_EQ (hostParameters[3]->getName (100), "Mix");

    auto* time = processor.parameters.getParameter ("Time");
    EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (time), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (processor.parameters.getParameter ("Switch")), nullptr);
    EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (processor.parameters.getParameter ("Steps")), nullptr);
    EXPECT_EQ (processor.parameters.getParameter ("Switch")->getValue(), 1.0f);
    EXPECT_EQ (processor.parameters.getParameter ("Steps")->getCurrentValueAsText(), "3");

    time->setValueNotifyingHost (0.12345f);
    EXPECT_NEAR (time->getValue(), 0.123f, 1.0e-6f);
    EXPECT_NEAR (processor.getParameterValue (0), 200.0f * std::pow (0.123f, 3.0f), 1.0e-3f);
    EXPECT_EQ (time->getCurrentValueAsText(), "0ms");
}

TEST_F (ProcessorFixture, EveryParameterChangeReachesTheKernelAndMarksThePresetModified)
{
    auto& presets = processor.getPresetManager();
    auto* mix = processor.parameters.getParameter ("Mix");
    presets.modified = false;
    presets.nameChanged = false;
    processor.recorder().setCalls.clear();

    mix->setValueNotifyingHost (mix->getValue());
    EXPECT_TRUE (presets.modified);
    EXPECT_TRUE (presets.nameChanged);

    // The tree reports an unchanged value only once; every later equal write must still count.
    presets.modified = false;
    presets.nameChanged = false;
    mix->setValueNotifyingHost (mix->getValue());
    EXPECT_TRUE (presets.modified);
    EXPECT_TRUE (presets.nameChanged);

    mix->setValueNotifyingHost (0.25f);
    ASSERT_FALSE (processor.recorder().setCalls.empty());
    EXPECT_EQ (processor.recorder().setCalls.back(), (std::pair<int, float> { 2, 25.0f }));
}

TEST_F (ProcessorFixture, ParameterIndexLookups)
{
    EXPECT_TRUE (processor.isParameterId ("Mix", 3));
    EXPECT_FALSE (processor.isParameterId ("mix", 3));
    EXPECT_EQ (processor.getParameterValue (3), 50.0f);
    EXPECT_THROW (processor.getParameterValue (4), std::out_of_range);
    EXPECT_THROW (processor.isParameterId ("Mix", -1), std::out_of_range);
}

TEST_F (ProcessorFixture, RequestedChangesReachTheHostAsGesturesFromTheNextBlock)
{
    HostCallbacks host;
    processor.addListener (&host);
    processor.prepareToPlay (48000.0, 64);
    processor.requestParameterChange (2, 75.0f);
    processor.requestParameterChange (2, 80.0f); // replaces the first
    processor.requestParameterChange (99, 1.0f); // no such parameter

    std::thread audio ([&]
                       { processBlock (64); });
    audio.join();
    processBlock (64); // nothing more to make

    EXPECT_EQ (processor.getParameterValue (3), 80.0f);
    const std::vector<juce::String> expected { "begin Mix", "change Mix", "end Mix" };
    EXPECT_EQ (host.calls, expected);
    EXPECT_EQ (host.callsOnOtherThreads, 3) << "made on the audio thread";
    processor.removeListener (&host);
}

TEST (PluginProcessor, DestructionNeverWaitsForACallIntoTheHost)
{
    // A host that destroys the plug-in while holding a lock of its own that its callbacks take: a
    // callback on the plug-in's message thread meanwhile would wait for the destruction, and the
    // destruction for it, for ever. The host holds its lock until the ticks have run or a callback
    // waits for it, then destroys; a waiting callback gives up after the bound and says so.
    SandboxedFolders folders;
    std::atomic<int> ticks { 0 };
    auto processor = std::make_unique<TickCountingProcessor> (ticks);
    std::timed_mutex hostLock;
    std::atomic<bool> lockHeld { false }, callbackWaits { false }, destroyed { false };
    HostCallbacks host;
    host.onMessageThread = [&]
    {
        // The first that waits in vain says so; the others need not wait again.
        if (callbackWaits.exchange (true) && host.waitedInVain > 0)
            return;

        if (hostLock.try_lock_for (std::chrono::seconds (2)))
            hostLock.unlock();
        else
            ++host.waitedInVain;
    };
    processor->addListener (&host);
    processor->prepareToPlay (48000.0, 64);
    processor->requestParameterChange (2, 75.0f);

    std::thread hostThread ([&]
                            {
        const std::lock_guard<std::timed_mutex> held (hostLock);
        lockHeld = true;

        // Three ticks would reach the host if any did (the first one would).
        for (int i = 0; i < 1000 && ticks < 3 && ! callbackWaits; ++i)
            juce::Thread::sleep (5);

        processor.reset();
        destroyed = true; });

    while (! lockHeld)
        std::this_thread::yield();

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return destroyed.load(); }));
    hostThread.join();
    EXPECT_FALSE (callbackWaits.load()) << "a tick called into the host";
    EXPECT_EQ (host.waitedInVain.load(), 0) << "a callback on the message thread waited for the destroying host";
}

TEST (PluginProcessor, TheParameterTreeRunsNoTimerOfItsOwn)
{
    // Its timer could be called after a host thread destroyed the tree: only the processor's tick,
    // stopped first by the destructor, flushes it.
    struct WithoutTicks : public TestEffectProcessor
    {
        WithoutTicks() { stopMessageThreadCallbacks(); }
    };

    SandboxedFolders folders;
    WithoutTicks processor;
    auto* mix = processor.parameters.getParameter ("Mix");
    mix->setValueNotifyingHost (mix->convertTo0to1 (20.0f));

    const auto flushed = [&]
    { return (float) processor.parameters.state.getChildWithProperty ("id", "Mix").getProperty ("value") == 20.0f; };

    // A second: ten times the first interval of the tree's own timer.
    for (int i = 0; i < 50 && ! flushed(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_FALSE (flushed());
}

TEST_F (ProcessorFixture, PresetListMaintenanceRunsOnTheTimerNotInTheAudioBlock)
{
    auto& presets = processor.getPresetManager();
    processor.prepareToPlay (48000.0, 64);
    presets.needsResort = true;
    presets.listChanged = false;

    processBlock (64);
    EXPECT_TRUE (presets.needsResort);

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return ! presets.needsResort; }));
    EXPECT_TRUE (presets.listChanged);
}

TEST (PluginProcessor, TheDiceLeaveAParameterWhoseValueIsEqualUntouched)
{
    SandboxedFolders folders;
    TestEffectProcessor processor (std::make_unique<FixedDiceKernel>());
    HostNotifications host;
    processor.addListener (&host);
    const auto timeIndex = processor.parameters.getParameter ("Time")->getParameterIndex();
    const auto mixIndex = processor.parameters.getParameter ("Mix")->getParameterIndex();
    processor.getPresetManager().modified = false;

    processor.randomiseParameters();

    EXPECT_EQ (host.counts[timeIndex], 1);
    EXPECT_NEAR (processor.getParameterValue (0), 100.0f, 0.5f) << "on the host's 0.001 grid";
    EXPECT_EQ (host.counts[mixIndex], 0) << "50 % was drawn for a mix of 50 %";
    EXPECT_EQ (processor.getParameterValue (3), 50.0f);
    processor.removeListener (&host);
}

TEST (PluginProcessor, TheTimerStartsOnlyOnceTheMostDerivedConstructorHasEnded)
{
    SandboxedFolders folders;
    ConstructionWitness witness;
    std::unique_ptr<SlowlyBuiltProcessor> processor;
    std::atomic<bool> done { false };

    std::thread host ([&]
                      {
        processor = std::make_unique<SlowlyBuiltProcessor> (witness);
        done = true; });

    // Ten timer periods of messages while the constructor has yet to end.
    runMessageLoopUntilSet (witness.waiting);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10 * PluginProcessor::timerPeriodMs);
    witness.mayFinish.signal();
    runMessageLoopUntilSet (done);
    host.join();

    EXPECT_FALSE (witness.tickedWhileBuilding.load());
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return witness.ticks.load() > 0; }));

    // Destroyed on the host's thread while messages run: whatever it waits for gets its turn.
    done = false;
    std::thread closer ([&]
                        {
        processor.reset();
        done = true; });
    runMessageLoopUntilSet (done);
    closer.join();
}
