#include "LockedPresetLoad.h"

#include "DirectVst3Plugin.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

using namespace Steinberg;

namespace LockedPresetLoad
{
namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr auto restartWait = std::chrono::seconds (10);

    /** The host's component handler. Every callback notes whether it came on the host's thread
        while that thread holds the lock for a call into the plug-in; restartComponent then takes
        the lock, as Ardour 7.3's does, so such a callback hangs here. */
    class LockingComponentHandler : public DirectVst3Plugin::HostObject<Vst::IComponentHandler>
    {
    public:
        std::mutex processLock;
        std::atomic<std::thread::id> lockedCallThread {};
        std::atomic<int> callbacksInsideLockedCall { 0 }, valueRestarts { 0 };

        tresult PLUGIN_API beginEdit (Vst::ParamID) override { return noteCallback ("beginEdit"); }
        tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return noteCallback ("performEdit"); }
        tresult PLUGIN_API endEdit (Vst::ParamID) override { return noteCallback ("endEdit"); }

        tresult PLUGIN_API restartComponent (int32 flags) override
        {
            noteCallback ("restartComponent (" + juce::String (flags) + ")");
            const std::lock_guard<std::mutex> lock (processLock);

            if ((flags & Vst::kParamValuesChanged) != 0)
                ++valueRestarts;

            return kResultOk;
        }

    private:
        tresult noteCallback (const juce::String& what)
        {
            if (lockedCallThread.load() == std::this_thread::get_id())
            {
                ++callbacksInsideLockedCall;
                std::cout << what << " called from inside the host's locked preset load" << std::endl;
            }

            return kResultOk;
        }
    };

    /** Runs the host's loop until a parameter-values restart beyond the given count has come (from
        the plug-in's own thread or, with the editor open, from this loop); its wait in ms, or a
        negative number when none came within the bound. */
    double waitForValueRestart (LockingComponentHandler& handler, int restartsBefore)
    {
        const auto started = Clock::now();

        while (handler.valueRestarts == restartsBefore && Clock::now() - started < restartWait)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

        return handler.valueRestarts > restartsBefore ? std::chrono::duration<double, std::milli> (Clock::now() - started).count() : -1.0;
    }

    struct Preset
    {
        juce::MemoryBlock state;
        juce::Array<double> values;
    };

    /** The plug-in's state and values now, as a host saves a preset: the component's state, with the
        controller synchronised from it first (hosts do that on every restore). */
    Preset savePreset (DirectVst3Plugin& plugin, LockingComponentHandler& handler)
    {
        Preset preset { plugin.getState(), {} };
        const auto restartsBefore = handler.valueRestarts.load();
        plugin.controller().setComponentState (DirectVst3Plugin::streamOver (preset.state));
        waitForValueRestart (handler, restartsBefore);
        preset.values = plugin.parameterValues();
        return preset;
    }

    /** Moves every writable parameter through the edit controller, as a user does in the host. */
    void moveParameters (DirectVst3Plugin& plugin)
    {
        auto& controller = plugin.controller();

        for (int32 i = 0; i < controller.getParameterCount(); ++i)
        {
            Vst::ParameterInfo info;

            if (controller.getParameterInfo (i, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsReadOnly) == 0)
            {
                const auto value = controller.getParamNormalized (info.id);
                controller.setParamNormalized (info.id, value < 0.5 ? 1.0 : 0.0);
            }
        }
    }

    /** Ardour 7.3's load_preset: component and controller restored while the host holds its lock. */
    void loadUnderLock (DirectVst3Plugin& plugin, LockingComponentHandler& handler, const Preset& preset)
    {
        auto data = preset.state;
        const auto stream = DirectVst3Plugin::streamOver (data);

        const std::lock_guard<std::mutex> lock (handler.processLock);
        handler.lockedCallThread = std::this_thread::get_id();
        plugin.component().setState (stream);
        stream->seek (0, IBStream::kIBSeekSet, nullptr);
        plugin.controller().setComponentState (stream);
        handler.lockedCallThread = std::thread::id();
    }
} // namespace

int run (const juce::File& bundle, bool editor, int loads)
{
    const juce::String name (editor ? "editor" : "plain");
    LockingComponentHandler handler;
    juce::String error;
    auto plugin = DirectVst3Plugin::load (bundle, handler, error);

    if (plugin == nullptr)
    {
        std::cerr << error << std::endl;
        return 1;
    }

    if (editor && ! plugin->openEditor())
    {
        std::cerr << "The plug-in opened no editor" << std::endl;
        return 1;
    }

    const auto first = savePreset (*plugin, handler);
    moveParameters (*plugin);
    const auto second = savePreset (*plugin, handler);

    if (first.state.isEmpty() || first.values == second.values)
    {
        std::cerr << "Could not save two presets with different parameter values" << std::endl;
        return 1;
    }

    int restartsAfterReturn = 0, otherValues = 0, otherStates = 0;
    double longestWaitMs = 0.0;

    for (int i = 0; i < loads; ++i)
    {
        const auto& preset = (i % 2 == 0) ? first : second;
        const auto restartsBefore = handler.valueRestarts.load();

        loadUnderLock (*plugin, handler, preset);
        const auto waitMs = waitForValueRestart (handler, restartsBefore);

        if (waitMs >= 0.0)
        {
            ++restartsAfterReturn;
            longestWaitMs = juce::jmax (longestWaitMs, waitMs);
        }

        if (plugin->parameterValues() != preset.values)
            ++otherValues;

        if (plugin->getState() != preset.state)
            ++otherStates;
    }

    plugin.reset();
    std::cout << "Locked preset loads (" << name << "): " << loads << " loaded, " << restartsAfterReturn
              << " followed by a parameter-values restart (longest wait " << juce::String (longestWaitMs, 1) << " ms), "
              << handler.callbacksInsideLockedCall.load() << " host callbacks from inside the locked load, "
              << otherValues << " with values other than the preset's, " << otherStates << " with a state other than the preset's"
              << std::endl;

    const auto passed = restartsAfterReturn == loads && handler.callbacksInsideLockedCall == 0 && otherValues == 0 && otherStates == 0;
    return passed ? 0 : 1;
}
} // namespace LockedPresetLoad
