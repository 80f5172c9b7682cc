/*
 * Builds one plug-in instance from a factory in the order hosts use. It creates and initialises
 * the component, obtains its audio processor, then obtains or creates and initialises the edit
 * controller. It installs the component handler, connects a separate controller through connection
 * points, and passes the component's initial state to the controller. Any failure stops
 * construction and records a message in error. prepare must succeed before process does anything,
 * and the destructor undoes each step in reverse.
 */
#include "PluginInstance.h"

#include <cstring>

using namespace Steinberg;

namespace WineHost
{
namespace
{
    // The result carries the reference that queryInterface added, so each pointer obtained here is
    // released through releaseAndClear in the destructor.
    template <typename Interface>
    Interface* queryAs (FUnknown* object)
    {
        void* result = nullptr;
        if (object != nullptr && object->queryInterface (Interface::iid, &result) == kResultOk)
            return static_cast<Interface*> (result);
        return nullptr;
    }

    template <typename Interface>
    void releaseAndClear (Interface*& object)
    {
        if (object != nullptr)
            object->release();
        object = nullptr;
    }
} // namespace

PluginInstance::PluginInstance (IPluginFactory& factory, HostApplication& host, ComponentHandler& handler)
{
    PClassInfo effectClass {};
    bool found = false;
    // Takes the first class whose category is the audio effect class; the !found condition ends
    // the loop on that match, leaving its info in effectClass.
    for (int32 i = 0; i < factory.countClasses() && ! found; ++i)
        found = factory.getClassInfo (i, &effectClass) == kResultOk
                && std::strcmp (effectClass.category, kVstAudioEffectClass) == 0;

    void* object = nullptr;
    if (! found || factory.createInstance (effectClass.cid, Vst::IComponent::iid, &object) != kResultOk || object == nullptr)
    {
        error = "the factory creates no audio effect component";
        return;
    }
    component = static_cast<Vst::IComponent*> (object);

    // Each early return keeps the members set so far, and the destructor releases only non-null
    // pointers, so a partly built instance can still be destroyed.
    if (component->initialize (&host) != kResultOk)
    {
        error = "IComponent::initialize failed";
        return;
    }
    processor = queryAs<Vst::IAudioProcessor> (component);
    if (processor == nullptr)
    {
        error = "the component has no IAudioProcessor";
        return;
    }

    // A single-component plug-in implements the controller itself; otherwise
    // the component names the controller class to create.
    controller = queryAs<Vst::IEditController> (component);
    // When the component itself answers IEditController, controller is a second reference to the
    // same object. It is not initialised or terminated separately, only released.
    controllerIsComponent = controller != nullptr;
    if (controller == nullptr)
    {
        TUID controllerId {};
        object = nullptr;
        if (component->getControllerClassId (controllerId) != kResultOk
            || factory.createInstance (controllerId, Vst::IEditController::iid, &object) != kResultOk
            || object == nullptr)
        {
            error = "the edit controller cannot be created";
            return;
        }
        controller = static_cast<Vst::IEditController*> (object);
        if (controller->initialize (&host) != kResultOk)
        {
            error = "IEditController::initialize failed";
            return;
        }
    }
    controller->setComponentHandler (&handler);

    // Each side connects to the other. If either lacks IConnectionPoint, neither is connected, but
    // any pointer that was obtained is still released in the destructor.
    if (! controllerIsComponent)
    {
        componentConnection = queryAs<Vst::IConnectionPoint> (component);
        controllerConnection = queryAs<Vst::IConnectionPoint> (controller);
        if (componentConnection != nullptr && controllerConnection != nullptr)
        {
            componentConnection->connect (controllerConnection);
            controllerConnection->connect (componentConnection);
        }
    }

    // Hosts hand the component's initial state to the controller.
    auto initialState = saveState();
    // The stream holds its own copy of the blob and starts at position 0, so the controller reads
    // it from the beginning.
    MemoryStream stream (initialState);
    controller->setComponentState (&stream);
}

PluginInstance::~PluginInstance()
{
    stop();
    // Disconnects only when both connect calls were made, mirroring the constructor's condition.
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }
    releaseAndClear (componentConnection);
    releaseAndClear (controllerConnection);

    if (controller != nullptr)
    {
        controller->setComponentHandler (nullptr);
        if (! controllerIsComponent)
            controller->terminate();
    }
    // The controller and processor references are released before the component is terminated and
    // its own reference released. For a single-component plug-in, terminate runs only once,
    // through the component.
    releaseAndClear (controller);
    releaseAndClear (processor);
    if (component != nullptr)
        component->terminate();
    releaseAndClear (component);
}

std::vector<Vst::ParameterInfo> PluginInstance::getParameters() const
{
    std::vector<Vst::ParameterInfo> parameters;
    // Parameters whose getParameterInfo call fails are skipped, so the result can be shorter than
    // getParameterCount.
    for (int32 i = 0; controller != nullptr && i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};
        if (controller->getParameterInfo (i, info) == kResultOk)
            parameters.push_back (info);
    }
    return parameters;
}

bool PluginInstance::prepare (double sampleRate, int maxBlockSize)
{
    // After a failed constructor, prepare returns false and active stays false, so process refuses
    // as well.
    if (! error.empty())
        return false;

    setup = { Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate };
    Vst::SpeakerArrangement inputs = Vst::SpeakerArr::kStereo;
    Vst::SpeakerArrangement outputs = Vst::SpeakerArr::kStereo;

    // Sample size, bus arrangements and setup must be accepted before the component is activated.
    // Processing is switched on only after setActive succeeds.
    if (processor->canProcessSampleSize (Vst::kSample32) != kResultOk
        || processor->setBusArrangements (&inputs, 1, &outputs, 1) != kResultOk
        || processor->setupProcessing (setup) != kResultOk)
        return false;

    // The bus activation results are not checked; only setActive decides success.
    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
    if (component->setActive (true) != kResultOk)
        return false;
    active = true;
    processor->setProcessing (true);
    return true;
}

bool PluginInstance::process (float* const* inputs, float* const* outputs, int numSamples, Vst::IParameterChanges* changes)
{
    if (! active)
        return false;

    // Exactly one stereo bus each way, matching the arrangement set in prepare. Each caller array
    // must point to two channels of at least numSamples floats.
    Vst::AudioBusBuffers inputBus {};
    inputBus.numChannels = 2;
    inputBus.channelBuffers32 = const_cast<float**> (inputs);
    Vst::AudioBusBuffers outputBus {};
    outputBus.numChannels = 2;
    outputBus.channelBuffers32 = const_cast<float**> (outputs);

    // Fixed transport: playing at 120 BPM at the prepared sample rate, with every other context
    // field zero.
    Vst::ProcessContext context {};
    context.sampleRate = setup.sampleRate;
    context.tempo = 120.0;
    context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid;

    // Parameter changes the plug-in reports are collected here and discarded when the call
    // returns.
    ParameterChanges outputChanges;
    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = changes;
    data.outputParameterChanges = &outputChanges;
    data.processContext = &context;
    return processor->process (data) == kResultOk;
}

std::vector<char> PluginInstance::saveState()
{
    MemoryStream stream;
    // An empty vector covers a missing component, a failed getState, and a plug-in that writes
    // nothing.
    if (component == nullptr || component->getState (&stream) != kResultOk)
        return {};
    return stream.getData();
}

bool PluginInstance::restoreState (const std::vector<char>& state)
{
    // Each receiver gets its own stream starting at position 0, so the controller does not
    // continue from where the component stopped reading.
    MemoryStream forComponent (state);
    if (component == nullptr || component->setState (&forComponent) != kResultOk)
        return false;
    // Controllers may answer kNotImplemented here (the SDK base class does)
    // after having read the values, so only the component's answer counts.
    MemoryStream forController (state);
    controller->setComponentState (&forController);
    return true;
}

void PluginInstance::stop()
{
    // Does nothing unless prepare succeeded, so the destructor can always call it.
    if (! active)
        return;
    processor->setProcessing (false);
    component->setActive (false);
    active = false;
}
} // namespace WineHost
