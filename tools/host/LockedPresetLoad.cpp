#include "LockedPresetLoad.h"

#include "DirectVst3Plugin.h"

#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace LockedPresetLoad
{
namespace
{
    class HeldValues;

    /** The host's component handler. Notes each callback that comes on the host's thread while the
        host is inside a load, and each restart from any other thread. With locks true, its
        restartComponent takes the host's lock (as Ardour 7.3's does, so a restart from inside a
        locked load hangs here) and refreshes the held values on a parameter-values restart. */
    class RecordingComponentHandler : public DirectVst3Plugin::HostObject<Vst::IComponentHandler>
    {
    public:
        explicit RecordingComponentHandler (bool takesLock) : locks (takesLock) {}

        const bool locks;
        const std::thread::id hostThread = std::this_thread::get_id();
        std::mutex lock;
        HeldValues* held = nullptr; // set and cleared under lock
        std::atomic<bool> loading { false };
        std::atomic<int> callbacksInsideLoads { 0 }, valueRestartsInsideLoads { 0 }, restartsFromOtherThreads { 0 };

        tresult PLUGIN_API beginEdit (Vst::ParamID) override
        {
            note ("beginEdit", false);
            return kResultOk;
        }

        tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override
        {
            note ("performEdit", false);
            return kResultOk;
        }

        tresult PLUGIN_API endEdit (Vst::ParamID) override
        {
            note ("endEdit", false);
            return kResultOk;
        }

        tresult PLUGIN_API restartComponent (int32 flags) override
        {
            const auto insideLoad = note ("restartComponent (" + juce::String (flags) + ")", true);

            if ((flags & Vst::kParamValuesChanged) != 0)
            {
                valueRestartsInsideLoads += insideLoad ? 1 : 0;

                if (locks)
                    refreshHeldValues();
            }

            return kResultOk;
        }

    private:
        void refreshHeldValues();

        /** True when the callback came from inside a load. */
        bool note (const juce::String& what, bool isRestart)
        {
            if (std::this_thread::get_id() != hostThread)
            {
                if (isRestart)
                {
                    ++restartsFromOtherThreads;
                    std::cout << what << " called from a thread other than the host's" << std::endl;
                }

                return false;
            }

            if (! loading)
                return false;

            ++callbacksInsideLoads;

            if (locks)
                std::cout << what << " called from inside the host's locked load" << std::endl;

            return true;
        }
    };

    struct Parameter
    {
        Vst::ParamID id;
        bool writable;
    };

    std::vector<Parameter> parametersOf (Vst::IEditController& controller)
    {
        std::vector<Parameter> parameters;

        for (int32 i = 0; i < controller.getParameterCount(); ++i)
        {
            Vst::ParameterInfo info;

            if (controller.getParameterInfo (i, info) == kResultOk)
                parameters.push_back ({ info.id, (info.flags & Vst::ParameterInfo::kIsReadOnly) == 0 });
        }

        return parameters;
    }

    /** Ardour 7.3's own copy of the parameter values (its "shadow data" and a flag per parameter).
        A value set through the host is held and flagged; the next read of that parameter hands the
        held value to the edit controller first. refresh takes the controller's values into the copy.
        A restart may refresh it from another thread, so a mutex of its own guards it. */
    class HeldValues
    {
    public:
        HeldValues (Vst::IEditController& c, std::vector<Parameter> p)
            : controller (c), parameters (std::move (p)), values (parameters.size()), flagged (parameters.size())
        {
            refresh();
        }

        void refresh()
        {
            const std::lock_guard<std::mutex> lock (mutex);

            for (size_t i = 0; i < parameters.size(); ++i)
                values[i] = controller.getParamNormalized (parameters[i].id);
        }

        /** Ardour hands such a value to the processor in its next cycle; the JUCE wrapper's edit
            controller and processor share their values, so it goes to the controller here. */
        void setThroughHost (size_t index, double value)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            values[index] = value;
            flagged[index] = true;
            controller.setParamNormalized (parameters[index].id, value);
        }

        /** The held value; when flagged, handed to the controller first (true in pushed). */
        double read (size_t index, bool& pushed)
        {
            const std::lock_guard<std::mutex> lock (mutex);
            pushed = flagged[index];

            if (pushed)
            {
                flagged[index] = false;
                controller.setParamNormalized (parameters[index].id, values[index]);
            }

            return values[index];
        }

    private:
        Vst::IEditController& controller;
        const std::vector<Parameter> parameters;
        std::vector<double> values;
        std::vector<bool> flagged;
        std::mutex mutex;
    };

    void RecordingComponentHandler::refreshHeldValues()
    {
        const std::lock_guard<std::mutex> locked (lock);

        if (held != nullptr)
            held->refresh();
    }

    struct Preset
    {
        juce::MemoryBlock state;
        juce::Array<double> values;
    };

    /** The plug-in's state and values now, as a host saves a preset: the component's state, with the
        controller synchronised from it first (hosts do that on every restore). */
    Preset savePreset (DirectVst3Plugin& plugin)
    {
        Preset preset { plugin.getState(), {} };
        plugin.controller().setComponentState (DirectVst3Plugin::streamOver (preset.state));
        preset.values = plugin.parameterValues();
        return preset;
    }

    /** The preset's value moved to the far end, so that it differs from the preset's. */
    double otherThan (double presetValue) { return presetValue < 0.5 ? 1.0 : 0.0; }

    /** The host's side of the loads: its lock and held values when it loads as Ardour 7.3 does. */
    class PresetLoadingHost
    {
    public:
        PresetLoadingHost (DirectVst3Plugin& p, RecordingComponentHandler& h)
            : plugin (p), handler (h), parameters (parametersOf (p.controller()))
        {
            if (handler.locks)
            {
                held = std::make_unique<HeldValues> (plugin.controller(), parameters);
                const std::lock_guard<std::mutex> locked (handler.lock);
                handler.held = held.get();
            }
        }

        ~PresetLoadingHost()
        {
            const std::lock_guard<std::mutex> locked (handler.lock);
            handler.held = nullptr;
        }

        void setEveryParameterOtherThan (const Preset& preset)
        {
            for (size_t i = 0; i < parameters.size(); ++i)
            {
                if (! parameters[i].writable)
                    continue;

                const auto value = otherThan (preset.values[(int) i]);

                if (held != nullptr)
                    held->setThroughHost (i, value);
                else
                    plugin.controller().setParamNormalized (parameters[i].id, value);
            }
        }

        /** Component and controller restored; Ardour 7.3's load_state under its lock. */
        void load (const Preset& preset)
        {
            auto data = preset.state;
            const auto stream = DirectVst3Plugin::streamOver (data);
            std::unique_lock<std::mutex> locked;

            if (handler.locks)
                locked = std::unique_lock<std::mutex> (handler.lock);

            handler.loading = true;
            plugin.component().setState (stream);
            stream->seek (0, IBStream::kIBSeekSet, nullptr);
            auto synced = plugin.controller().setComponentState (stream) == kResultOk;

            if (held != nullptr)
            {
                if (! synced)
                {
                    auto current = plugin.getState();
                    synced = plugin.controller().setComponentState (DirectVst3Plugin::streamOver (current)) == kResultOk;
                }

                if (synced)
                    held->refresh();
            }

            handler.loading = false;
        }

        /** Reads every parameter through the host; the number of reads that handed the plug-in a
            value other than the preset's. */
        int readEveryParameter (const Preset& preset)
        {
            int stale = 0;

            for (size_t i = 0; i < parameters.size(); ++i)
            {
                if (held == nullptr)
                {
                    plugin.controller().getParamNormalized (parameters[i].id);
                    continue;
                }

                bool pushed = false;
                const auto value = held->read (i, pushed);
                stale += pushed && value != preset.values[(int) i] ? 1 : 0;
            }

            return stale;
        }

    private:
        DirectVst3Plugin& plugin;
        RecordingComponentHandler& handler;
        const std::vector<Parameter> parameters;
        std::unique_ptr<HeldValues> held;
    };
} // namespace

int run (const juce::File& bundle, Host kind, const juce::String& hostName, bool editor, int loads)
{
    const auto givenName = hostName.isNotEmpty() ? hostName : juce::String (kind == Host::ardour ? "Ardour" : "tavrix_host");
    const auto name = juce::String (kind == Host::ardour ? "ardour" : "plain") + " named \"" + givenName + "\"" + (editor ? ", editor" : "");
    RecordingComponentHandler handler (kind == Host::ardour);
    juce::String error;
    auto plugin = DirectVst3Plugin::load (bundle, handler, givenName, error);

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

    const auto first = savePreset (*plugin);

    for (const auto& parameter : parametersOf (plugin->controller()))
        if (parameter.writable)
            plugin->controller().setParamNormalized (parameter.id, otherThan (plugin->controller().getParamNormalized (parameter.id)));

    const auto second = savePreset (*plugin);

    if (first.state.isEmpty() || first.values == second.values)
    {
        std::cerr << "Could not save two presets with different parameter values" << std::endl;
        return 1;
    }

    int withoutRestartInside = 0, stalePushes = 0, otherValues = 0, otherStates = 0;

    {
        PresetLoadingHost host (*plugin, handler);

        for (int i = 0; i < loads; ++i)
        {
            const auto& preset = (i % 2 == 0) ? first : second;
            host.setEveryParameterOtherThan (preset);

            const auto restartsBefore = handler.valueRestartsInsideLoads.load();
            host.load (preset);
            withoutRestartInside += handler.valueRestartsInsideLoads == restartsBefore ? 1 : 0;
            stalePushes += host.readEveryParameter (preset);

            if (plugin->parameterValues() != preset.values)
                ++otherValues;

            if (plugin->getState() != preset.state)
                ++otherStates;

            // The host's loop runs between loads: with the editor open, the plug-in's messages too.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        // Restarts the plug-in may have left for later arrive here (from its own thread or,
        // with the editor open, from this loop).
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    }

    plugin.reset();
    std::cout << "Preset loads (" << name << "): " << loads << " loaded, " << (loads - withoutRestartInside)
              << " with a parameter-values restart from inside the load, " << handler.restartsFromOtherThreads.load()
              << " restarts from other threads, " << handler.callbacksInsideLoads.load() << " callbacks from inside loads, "
              << stalePushes << " reads after a load that handed the plug-in a held value other than the preset's, "
              << otherValues << " loads left with values other than the preset's, " << otherStates
              << " with a state other than the preset's" << std::endl;

    const auto whole = otherValues == 0 && otherStates == 0 && handler.restartsFromOtherThreads == 0;
    const auto passed = kind == Host::plain ? whole && withoutRestartInside == 0
                                            : whole && handler.callbacksInsideLoads == 0 && stalePushes == 0;
    return passed ? 0 : 1;
}
} // namespace LockedPresetLoad
