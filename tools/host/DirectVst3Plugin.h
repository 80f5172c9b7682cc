#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <memory>

/** A VST3 bundle driven straight through its VST3 interfaces, the way hosts that are not built on
    JUCE (Ardour, for one) drive it: the module, its component and its edit controller, initialised
    and connected, the controller synchronised from the component's state, processing set up and
    active, and the host's own component handler installed. Lets a test be the host, down to which
    thread and which lock a plug-in's callback arrives on.

    On request the editor view is attached to a window of this process with this process's message
    loop as its run loop: the plug-in's messages then run on this thread, as in a host whose editor
    is open. Everything here runs on the message thread. */
class DirectVst3Plugin
{
public:
    /** Loads the bundle's first audio effect with the given handler (not owned; it must outlive the
        plug-in), naming the host hostName to the plug-in (IHostApplication::getName). Null, with the
        reason in error, when that fails. */
    static std::unique_ptr<DirectVst3Plugin> load (const juce::File& bundle, Steinberg::Vst::IComponentHandler& handler, const juce::String& hostName, juce::String& error);

    ~DirectVst3Plugin();

    Steinberg::Vst::IComponent& component() const { return *componentPtr; }
    Steinberg::Vst::IEditController& controller() const { return *controllerPtr; }

    /** Creates the editor view and attaches it to a window on the desktop; false when the plug-in
        has no editor or refuses the window. */
    bool openEditor();
    void closeEditor();

    /** The component's state as IComponent::getState writes it; empty when it refuses. */
    juce::MemoryBlock getState() const;

    /** Every parameter's normalised value as the edit controller reports it, in its order. */
    juce::Array<double> parameterValues() const;

    /** A stream that reads the block in place (the block must outlive it). */
    static Steinberg::IPtr<Steinberg::IBStream> streamOver (juce::MemoryBlock& data);

    /** A host object of this process with one interface: it outlives the plug-in, so addRef and
        release count nothing. */
    template <typename Interface>
    class HostObject : public Interface
    {
    public:
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** result) override
        {
            const auto known = Steinberg::FUnknownPrivate::iidEqual (queried, Interface::iid) || Steinberg::FUnknownPrivate::iidEqual (queried, Steinberg::FUnknown::iid);
            *result = known ? static_cast<Interface*> (this) : nullptr;
            return known ? Steinberg::kResultOk : Steinberg::kNoInterface;
        }
    };

    DirectVst3Plugin (const DirectVst3Plugin&) = delete;
    DirectVst3Plugin& operator= (const DirectVst3Plugin&) = delete;

private:
    DirectVst3Plugin() = default;

    class HostContext;
    class EditorFrame;

    void* library = nullptr;
    bool (*moduleExit)() = nullptr;
    std::unique_ptr<HostContext> hostContext;
    Steinberg::IPtr<Steinberg::IPluginFactory> factory;
    Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPtr;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentConnection, controllerConnection;
    bool active = false;

    std::unique_ptr<EditorFrame> editorFrame;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    std::unique_ptr<juce::Component> editorWindow;
};
