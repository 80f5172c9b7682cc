#pragma once

#include "EffectProcessor.h"
#include "JuceTestPrinters.h"
#include "ParameterConversions.h"
#include "PlatformFolders.h"
#include "UniqueTemporaryFolder.h"

/** Runs the message loop until the condition holds (the processor's 16 ms timer has ticked), at most 5 s. */
template <typename Condition>
bool runMessageLoopUntil (Condition condition)
{
    for (int i = 0; i < 250 && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    return condition();
}

/** A fresh folder of this test's own under the system's temporary folder that every user folder of
    the plug-in points into while it lives, so that tests never touch the real home folder. */
class SandboxedFolders
{
public:
    SandboxedFolders()
        : root (createUniqueTemporaryFolder ("tavrix-processor-test")),
          sandbox (root)
    {
    }

    ~SandboxedFolders() { root.deleteRecursively(); }

    juce::File root;
    PlatformFolders::ScopedSandbox sandbox;
};

/** Four parameters: a cubic millisecond time, an On/Off switch, an integer and a linear percentage. */
class TestParameterList : public ParameterList
{
public:
    TestParameterList()
    {
        byIndex.resize (5, nullptr);
        addParameter (0, "Time", makeParameterSpec (0.0f, 200.0f, ParameterUnit::milliseconds, {}, cubicFromNormalised, cubicToNormalised), 10.0f);
        addParameter (1, "Switch", makeParameterSpec (0.0f, 1.0f, ParameterUnit::toggle), 1.0f);
        addParameter (3, "Steps", makeParameterSpec (-12.0f, 12.0f, ParameterUnit::integer), 3.0f);
        addParameter (2, "Mix", makeParameterSpec (0.0f, 100.0f, ParameterUnit::percent), 50.0f);
    }

    std::vector<std::int64_t> getIndexList() override { return {}; }
};

/** Records every process and setParameter call (storage reserved up front). */
class RecordingKernel : public FilterDSPKernel
{
public:
    struct ProcessCall
    {
        std::uint64_t numSamples, startSample;
        int bus;

        bool operator== (const ProcessCall& other) const
        {
            return numSamples == other.numSamples && startSample == other.startSample && bus == other.bus;
        }
    };

    RecordingKernel()
    {
        bindParameterList (new TestParameterList());
        processCalls.reserve (1024);
        setCalls.reserve (1024);
    }

    void reset() override {}
    void parameterValueChanged (int, float) override {}
    int getLatencySamples() override { return latency; }

    void process (std::uint64_t numSamples, std::uint64_t startSample, int busIndex) override
    {
        FilterDSPKernel::process (numSamples, startSample, busIndex);
        processCalls.push_back ({ numSamples, startSample, busIndex });
    }

    void setParameter (int index, float value, std::uint64_t ramp) override
    {
        setCalls.emplace_back (index, value);
        FilterDSPKernel::setParameter (index, value, ramp);
    }

    std::vector<ProcessCall> processCalls;
    std::vector<std::pair<int, float>> setCalls;
    int latency = 0;
};

class TestEffectProcessor : public EffectProcessor
{
public:
    explicit TestEffectProcessor (std::unique_ptr<RecordingKernel> kernelToUse = std::make_unique<RecordingKernel>())
        : EffectProcessor (std::move (kernelToUse),
                           "test",
                           std::make_unique<PresetManager> ("tst", PresetManager::ArchiveData {}, "Default", std::make_unique<PresetParser>()),
                           BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true).withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        startMessageThreadCallbacks();
    }

    ~TestEffectProcessor() override { stopMessageThreadCallbacks(); }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    RecordingKernel& recorder() { return static_cast<RecordingKernel&> (*getKernel()); }
};
