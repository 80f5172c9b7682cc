/*
 * Loads the built VST3 through JUCE's hosting and checks its identity, buses and parameter list.
 * It also renders at several rates and block sizes, automates parameters from another thread while
 * processing, restores a saved state into a fresh instance, and opens the editor. Each test loads
 * its own instances through load, finds parameters by their reported name through findParameter,
 * and renders through renderTestSignal, which prepares the instance before one render and releases
 * it afterwards.
 */
#include "ForgivingXErrorHandler.h"
#include "PluginHosting.h"
#include "WindowTestDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
const juce::File bundle { juce::String (TAVRIX_BUILT_VST3_PATH) };

const juce::StringArray parameterIds { "InputGain", "PreDelay", "InputFilterFrequency", "InputFilterGain", "InputFilterType", "ReverbTime", "RoomSize", "HFDamp", "EffectDryWet", "Freeze", "FreqShifterFrequency", "FreqShifterDryWet", "SizeModulationRate", "SizeModulationAmount", "DuckingThreshold", "DuckingAttack", "DuckingRelease" };

// A failed load records a non-fatal failure with the loader's error and still returns null, so
// each caller follows with its own ASSERT_NE.
std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate, int blockSize)
{
    auto loaded = PluginHosting::loadVst3 (bundle, sampleRate, blockSize);
    EXPECT_NE (loaded.instance, nullptr) << loaded.error;
    return std::move (loaded.instance);
}

// Linear search by the name read with up to 100 characters; null when no parameter has it, which
// the first test uses to check that DuckerMeter is not exposed.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& id)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == id)
            return parameter;

    return nullptr;
}

// Returns false at the first NaN or infinity in any channel.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return false;

    return true;
}

// The returned buffer holds what render left in the test signal, that is, the plug-in's output.
juce::AudioBuffer<float> renderTestSignal (juce::AudioPluginInstance& plugin, double sampleRate, int blockSize, double seconds)
{
    plugin.prepareToPlay (sampleRate, blockSize);
    auto audio = PluginHosting::makeTestSignal (sampleRate, seconds);
    PluginHosting::render (plugin, audio, blockSize);
    plugin.releaseResources();
    return audio;
}
} // namespace

TEST (RealHost, LoadsWithStereoBusesAndItsSeventeenParameters)
{
    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "TAVRIX Reverb");
    EXPECT_EQ (plugin->getPluginDescription().manufacturerName, "TAVRIX");
    EXPECT_EQ (plugin->getPluginDescription().version, "1.7.0");
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());

    // Comparing StringArrays checks order as well as membership, so the seventeen names must come
    // in the order of parameterIds.
    juce::StringArray names;
    for (auto* parameter : plugin->getParameters())
        if (parameter->getName (100) != "Bypass") // added by JUCE's VST3 wrapper
            names.add (parameter->getName (100));

    EXPECT_EQ (names, parameterIds);
    EXPECT_EQ (findParameter (*plugin, "DuckerMeter"), nullptr);
}

TEST (RealHost, ProcessesOddBlockSizesAtBothRatesWithFiniteOutput)
{
    for (const auto sampleRate : { 44100.0, 48000.0 })
    {
        // 37 and 4097 divide neither 44100 nor 48000 evenly, and a block size of 1 at 44100 Hz
        // over 0.3 s means 13230 single-sample process calls.
        for (const auto blockSize : { 1, 37, 512, 4097 })
        {
            auto plugin = load (sampleRate, blockSize);
            ASSERT_NE (plugin, nullptr);

            const auto audio = renderTestSignal (*plugin, sampleRate, blockSize, blockSize == 1 ? 0.3 : 1.0);
            EXPECT_TRUE (allFinite (audio)) << sampleRate << " Hz, block " << blockSize;
            // A magnitude above 0.01 shows the test signal was not turned into silence.
            EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.01f) << sampleRate << " Hz, block " << blockSize;
        }
    }
}

TEST (RealHost, ParameterChangesFromAnotherThreadWhileProcessing)
{
    auto plugin = load (48000.0, 256);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);

    // Set once rendering ends, so the automation thread stops early instead of finishing all 20000
    // random changes; seed 99 keeps the sequence the same from run to run.
    std::atomic<bool> done { false };
    std::thread automation ([&]
                            {
        juce::Random random (99);
        const auto& parameters = plugin->getParameters();

        for (int i = 0; i < 20000 && ! done; ++i)
            parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat()); });

    auto audio = PluginHosting::makeTestSignal (48000.0, 2.0);
    PluginHosting::render (*plugin, audio, 256);
    // The thread is joined before releaseResources, so no parameter change runs while the plug-in
    // is released.
    done = true;
    automation.join();
    plugin->releaseResources();

    EXPECT_TRUE (allFinite (audio));
}

TEST (RealHost, SavedStateLoadsIntoAFreshInstanceWithTheSameValuesAndSound)
{
    auto source = load (48000.0, 512);
    ASSERT_NE (source, nullptr);

    // Without size modulation the network has no random drift, so two instances sound the same.
    for (const auto& [id, normalised] : { std::pair { "SizeModulationAmount", 0.0f }, { "RoomSize", 0.8f }, { "ReverbTime", 0.4f }, { "PreDelay", 0.3f }, { "Freeze", 0.0f }, { "EffectDryWet", 0.7f } })
    {
        auto* parameter = findParameter (*source, id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (normalised);
    }

    juce::MemoryBlock state;
    source->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto restored = load (48000.0, 512);
    ASSERT_NE (restored, nullptr);
    // The restored instance is loaded and set before either instance renders, so both start
    // rendering from a fresh state.
    restored->setStateInformation (state.getData(), (int) state.getSize());

    // Compares normalised values for each of the seventeen plug-in parameters, leaving out Bypass.
    for (const auto& id : parameterIds)
        EXPECT_FLOAT_EQ (findParameter (*restored, id)->getValue(), findParameter (*source, id)->getValue()) << id;

    const auto expected = renderTestSignal (*source, 48000.0, 512, 1.5);
    const auto actual = renderTestSignal (*restored, 48000.0, 512, 1.5);

    float largestDifference = 0.0f;
    // Only channels 0 and 1 are compared, matching the stereo output bus checked in the first
    // test.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            largestDifference = std::max (largestDifference, std::abs (expected.getSample (ch, i) - actual.getSample (ch, i)));

    EXPECT_LT (largestDifference, 1.0e-5f);
    // Without this check two silent renders would also pass the difference bound.
    EXPECT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.01f);
}

TEST (RealHost, EditorOpensAndCloses)
{
    TAVRIX_REQUIRE_DISPLAY();
    installForgivingXErrorHandler();

    auto plugin = load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    // The unique_ptr owns the editor, so reset below destroys it while the plug-in still exists.
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_GT (editor->getWidth(), 0);
    EXPECT_GT (editor->getHeight(), 0);

    editor->addToDesktop (0);
    editor->setVisible (true);
    // Runs the message loop for 300 ms so the window can be mapped before isShowing is checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_TRUE (editor->isShowing());

    editor.reset();
    // Lets messages left by the closed editor run while the plug-in is still alive.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}
