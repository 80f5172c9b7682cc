/*
 * Hosts a VST3 module without JUCE's plug-in wrappers. load opens the shared object, enters it and
 * takes the factory's first audio-effect class as the component. It then creates the component's
 * edit controller, connects the two, syncs the controller from the component's state, and sets up
 * and activates processing. HostContext answers the plug-in's host-application queries, and
 * EditorFrame is the editor's frame, forwarding the plug-in's file descriptors to JUCE's Linux
 * event loop. openEditor and closeEditor attach and detach a view on a desktop window, and the
 * destructor undoes load's steps in reverse before calling ModuleExit.
 */
#include "DirectVst3Plugin.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <vector>

using namespace Steinberg;

namespace
{
// A bundle given as a file is taken as the module itself. For a directory, Contents is searched
// recursively and the first .so found is used, or an empty File when there is none.
juce::File moduleFileOf (const juce::File& bundle)
{
    if (bundle.existsAsFile())
        return bundle;

    const auto found = bundle.getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, "*.so");
    return found.isEmpty() ? juce::File() : found.getFirst();
}

} // namespace

IPtr<IBStream> DirectVst3Plugin::streamOver (juce::MemoryBlock& data)
{
    // owned adopts the reference the new stream starts with, so the returned IPtr is its only
    // owner; the stream points into data without copying it.
    return owned (new MemoryStream (data.getData(), (TSize) data.getSize()));
}

class DirectVst3Plugin::HostContext : public HostObject<Vst::IHostApplication>
{
public:
    // Capped at 127 characters so that the name and its terminator fit the 128 TChars of a
    // String128.
    explicit HostContext (const juce::String& hostName) : name (hostName.substring (0, 127)) {}

    tresult PLUGIN_API getName (Vst::String128 result) override
    {
        // Runs one past the last character, where juce::String gives 0, which writes the
        // terminator. A 5-character name fills result[0] to result[5].
        for (int i = 0; i <= name.length(); ++i)
            result[i] = (Vst::TChar) name[i];
        return kResultOk;
    }

    tresult PLUGIN_API createInstance (TUID, TUID, void** result) override
    {
        *result = nullptr;
        return kNotImplemented;
    }

private:
    const juce::String name;
};

/** The editor's frame; its run loop hands the plug-in's descriptors to this process's message
    loop, as a host's run loop does. */
class DirectVst3Plugin::EditorFrame : public IPlugFrame, public Linux::IRunLoop
{
public:
    // Unregisters every descriptor callback still in place, since each one captures this.
    virtual ~EditorFrame()
    {
        for (const auto& entry : handlers)
            juce::LinuxEventLoop::unregisterFdCallback (entry.first);
    }

    // Owned by the plug-in object, which outlives the view.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API queryInterface (const TUID queried, void** result) override
    {
        // IRunLoop is exposed here so the plug-in can find the run loop by querying its frame.
        if (FUnknownPrivate::iidEqual (queried, Linux::IRunLoop::iid))
            *result = static_cast<Linux::IRunLoop*> (this);
        else if (FUnknownPrivate::iidEqual (queried, IPlugFrame::iid) || FUnknownPrivate::iidEqual (queried, FUnknown::iid))
            *result = static_cast<IPlugFrame*> (this);
        else
            *result = nullptr;

        return *result != nullptr ? kResultOk : kNoInterface;
    }

    tresult PLUGIN_API resizeView (IPlugView* resized, ViewRect* newSize) override
    {
        // The frame resizes nothing itself; it passes the new size straight back to the view.
        return resized != nullptr && newSize != nullptr ? resized->onSize (newSize) : kInvalidArgument;
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;

        auto& forFd = handlers[fd];

        // There is one event-loop callback per descriptor. Later handlers for the same descriptor
        // join the list that callback walks.
        if (forFd.empty())
            juce::LinuxEventLoop::registerFdCallback (fd, [this] (int ready)
                                                      {
                // Iterates over a copy, so a handler that unregisters itself inside onFDIsSet does
                // not invalidate the loop.
                for (auto* h : std::vector<Linux::IEventHandler*> (handlers[ready]))
                    h->onFDIsSet (ready); });

        forFd.push_back (handler);
        return kResultOk;
    }

    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        for (auto it = handlers.begin(); it != handlers.end();)
        {
            // The handler is removed from every descriptor it was registered for. A descriptor
            // left with no handlers loses its callback.
            it->second.erase (std::remove (it->second.begin(), it->second.end(), handler), it->second.end());

            if (it->second.empty())
            {
                juce::LinuxEventLoop::unregisterFdCallback (it->first);
                it = handlers.erase (it);
            }
            else
            {
                ++it;
            }
        }

        return kResultOk;
    }

    // JUCE's plug-ins run their messages through descriptors only.
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) override { return kNotImplemented; }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler*) override { return kNotImplemented; }

private:
    std::map<int, std::vector<Linux::IEventHandler*>> handlers;
};

std::unique_ptr<DirectVst3Plugin> DirectVst3Plugin::load (const juce::File& bundle, Vst::IComponentHandler& handler, const juce::String& hostName, juce::String& error)
{
    std::unique_ptr<DirectVst3Plugin> plugin (new DirectVst3Plugin());
    const auto moduleFile = moduleFileOf (bundle);

    // RTLD_NOW resolves every symbol at open, so a module with unresolved symbols fails here
    // rather than in the middle of a call.
    if ((plugin->library = dlopen (moduleFile.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL)) == nullptr)
    {
        error = "Cannot open the module of " + bundle.getFullPathName() + ": " + juce::String (dlerror());
        return nullptr;
    }

    auto moduleEntry = reinterpret_cast<bool (*) (void*)> (dlsym (plugin->library, "ModuleEntry"));
    auto getFactory = reinterpret_cast<IPluginFactory* (*) ()> (dlsym (plugin->library, "GetPluginFactory"));

    // ModuleEntry receives the library handle. A module that refuses entry is treated like one
    // without entry points.
    if (moduleEntry == nullptr || getFactory == nullptr || ! moduleEntry (plugin->library))
    {
        error = "The module has no VST3 entry points";
        return nullptr;
    }

    // Looked up only after ModuleEntry succeeded, so the destructor calls ModuleExit only for a
    // module that was entered.
    plugin->moduleExit = reinterpret_cast<bool (*)()> (dlsym (plugin->library, "ModuleExit"));
    plugin->factory = owned (getFactory());
    plugin->hostContext = std::make_unique<HostContext> (hostName);
    auto* context = static_cast<Vst::IHostApplication*> (plugin->hostContext.get());

    // Stops at the first audio-effect class that the factory can create as an IComponent.
    for (int32 i = 0; plugin->factory != nullptr && i < plugin->factory->countClasses() && plugin->componentPtr == nullptr; ++i)
    {
        PClassInfo info;
        Vst::IComponent* created = nullptr;

        if (plugin->factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0
            && plugin->factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &created) == kResultOk)
            plugin->componentPtr = owned (created);
    }

    TUID controllerId;
    Vst::IEditController* controller = nullptr;

    // Any failure return destroys the partly built plug-in through the destructor, which checks
    // each member before using it.
    if (plugin->componentPtr == nullptr || plugin->componentPtr->initialize (context) != kResultOk
        || plugin->componentPtr->getControllerClassId (controllerId) != kResultOk
        || plugin->factory->createInstance (controllerId, Vst::IEditController::iid, (void**) &controller) != kResultOk)
    {
        error = "The module gives no component with an edit controller";
        return nullptr;
    }

    plugin->controllerPtr = owned (controller);
    controller->initialize (context);
    plugin->componentConnection = FUnknownPtr<Vst::IConnectionPoint> (plugin->componentPtr);
    plugin->controllerConnection = FUnknownPtr<Vst::IConnectionPoint> (plugin->controllerPtr);

    if (plugin->componentConnection != nullptr && plugin->controllerConnection != nullptr)
    {
        // Connected both ways, so messages can pass from component to controller and back.
        plugin->componentConnection->connect (plugin->controllerConnection);
        plugin->controllerConnection->connect (plugin->componentConnection);
    }

    controller->setComponentHandler (&handler);

    // The controller is synchronised from the component's state. state outlives the stream, which
    // reads it in place and ends with the statement.
    auto state = plugin->getState();
    controller->setComponentState (streamOver (state));

    FUnknownPtr<Vst::IAudioProcessor> processor (plugin->componentPtr);
    // Real-time processing of 32-bit samples, at most 512 per block, at 48000 Hz.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, 48000.0 };

    if (processor == nullptr || processor->setupProcessing (setup) != kResultOk || plugin->componentPtr->setActive (true) != kResultOk)
    {
        error = "The plug-in refuses to be set up for processing";
        return nullptr;
    }

    // Set only after activation succeeded, so the destructor deactivates only a component that was
    // activated.
    plugin->active = true;
    return plugin;
}

DirectVst3Plugin::~DirectVst3Plugin()
{
    // The editor goes first, while the controller that created the view still exists.
    closeEditor();

    if (active)
        componentPtr->setActive (false);

    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    componentConnection = nullptr;
    controllerConnection = nullptr;

    if (controllerPtr != nullptr)
    {
        // The host's handler is taken back before terminate, so the controller keeps no pointer to
        // it.
        controllerPtr->setComponentHandler (nullptr);
        controllerPtr->terminate();
    }

    if (componentPtr != nullptr)
        componentPtr->terminate();

    // References drop in the order controller, component, factory, all before ModuleExit runs.
    controllerPtr = nullptr;
    componentPtr = nullptr;
    factory = nullptr;

    // The library stays loaded: the process ends soon after, and whatever the plug-in's own threads
    // still hold keeps its code.
    if (moduleExit != nullptr)
        moduleExit();
}

bool DirectVst3Plugin::openEditor()
{
    // Opening twice keeps the existing view.
    if (view != nullptr)
        return true;

    auto created = owned (controllerPtr->createView (Vst::ViewType::kEditor));

    // Only views that embed in an X11 window are used; otherwise created releases the view on
    // return.
    if (created == nullptr || created->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
        return false;

    editorFrame = std::make_unique<EditorFrame>();
    // The frame is set before attaching, so the view can reach the run loop while it attaches.
    created->setFrame (editorFrame.get());

    ViewRect size;
    created->getSize (&size);
    editorWindow = std::make_unique<juce::Component> ("tavrix_host editor");
    // At least 1 x 1, in case the view reports a zero size.
    editorWindow->setSize (juce::jmax (1, size.getWidth()), juce::jmax (1, size.getHeight()));
    // Gives a top-level native window whose handle the view embeds into.
    editorWindow->addToDesktop (0);
    editorWindow->setVisible (true);

    if (created->attached (editorWindow->getWindowHandle(), kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
        // A refused attach undoes setFrame and drops the window and frame; created releases the
        // view.
        created->setFrame (nullptr);
        editorWindow = nullptr;
        editorFrame = nullptr;
        return false;
    }

    view = created;
    // Runs messages for 50 ms so that the plug-in's first descriptor events after attaching are
    // handled.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    return true;
}

void DirectVst3Plugin::closeEditor()
{
    if (view != nullptr)
    {
        // removed comes before setFrame (nullptr), so the view detaches while it still has its
        // frame.
        view->removed();
        view->setFrame (nullptr);
    }

    // The view is released before the frame, whose destructor unregisters the descriptor
    // callbacks.
    view = nullptr;
    editorWindow = nullptr;
    editorFrame = nullptr;
}

juce::MemoryBlock DirectVst3Plugin::getState() const
{
    auto stream = owned (new MemoryStream());

    if (componentPtr->getState (stream) != kResultOk)
        return {};

    return { stream->getData(), (size_t) stream->getSize() };
}

juce::Array<double> DirectVst3Plugin::parameterValues() const
{
    juce::Array<double> values;

    for (int32 i = 0; i < controllerPtr->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info;
        // -1.0 marks a parameter whose info cannot be read. It lies outside the 0 to 1 range of
        // normalised values, and the list keeps one entry per index.
        values.add (controllerPtr->getParameterInfo (i, info) == kResultOk ? controllerPtr->getParamNormalized (info.id) : -1.0);
    }

    return values;
}
