// One instance of a plug-in's audio effect class: its component, audio
// processor and edit controller, initialised and connected to each other the
// way hosts do. Main thread only; process() is called from the same thread.
#pragma once

#include "HostObjects.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <string>
#include <vector>

namespace WineHost
{
class PluginInstance
{
public:
    PluginInstance (Steinberg::IPluginFactory& factory, HostApplication& host, ComponentHandler& handler);
    ~PluginInstance();

    PluginInstance (const PluginInstance&) = delete;
    PluginInstance& operator= (const PluginInstance&) = delete;

    // Empty when the instance is ready, otherwise what went wrong.
    const std::string& getError() const { return error; }
    Steinberg::Vst::IEditController& getController() const { return *controller; }

    std::vector<Steinberg::Vst::ParameterInfo> getParameters() const;

    // Stereo in, stereo out, 32-bit float, then active and processing.
    bool prepare (double sampleRate, int maxBlockSize);
    bool process (float* const* inputs, float* const* outputs, int numSamples, Steinberg::Vst::IParameterChanges* changes);

    std::vector<char> saveState();
    // Gives the blob to the component and then to the controller, as hosts do on load.
    bool restoreState (const std::vector<char>& state);

private:
    void stop();

    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    Steinberg::Vst::ProcessSetup setup {};
    bool active = false;
    bool controllerIsComponent = false;
    std::string error;
};
} // namespace WineHost
