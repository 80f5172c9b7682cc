// tavrix_host: loads a built VST3 bundle, prints its name, buses and parameters, renders a test
// signal through it into a WAV file and prints that file's path.
//
//   tavrix_host [bundle.vst3] [--output file.wav] [--seconds 4] [--sample-rate 48000] [--block-size 512] [--editor]
//               [--state in.bin] [--save-state out.bin] [--worker-state-calls pattern [--calls 200]]
//               [--direct-preset-loads plain|ardour [--host-name name] [--editor] [--loads 20]]
//
// --state hands the file's bytes to the plug-in as its component state, the way a host restores a
// project, before anything else; --save-state writes the component state the plug-in hands back
// after rendering. --editor keeps the editor open for a second while messages are dispatched
// (--editor-seconds for longer, so that a test can click and type at it).
// --worker-state-calls makes state calls from worker threads in one of the patterns of
// WorkerStateCalls (dispatching, joining, editor-cycles, two-restoring, reading-during-loads,
// destroy-while-cycling and restoring-storm with the editor open;
// restore-and-delete without it) instead of rendering.
// --direct-preset-loads drives the bundle straight through its VST3 interfaces and loads presets as
// a plain host does, or as Ardour 7.3 does under a lock of its own (LockedPresetLoad); --host-name
// gives the name the host tells the plug-in ("tavrix_host" for plain, "Ardour" for ardour unless
// given); --editor opens the editor first.
//
// A JUCEApplicationBase app, so that the plug-in finds a message thread (it also runs under Xvfb).

#include "ComponentState.h"
#include "LockedPresetLoad.h"
#include "PluginHosting.h"
#include "WorkerStateCalls.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

#ifndef TAVRIX_BUILT_VST3_PATH
#define TAVRIX_BUILT_VST3_PATH ""
#endif

namespace
{
struct Options
{
    juce::File bundle { juce::String (TAVRIX_BUILT_VST3_PATH) };
    juce::File output = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("tavrix-reverb-demo.wav");
    double seconds = 4.0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    bool openEditor = false;
    double editorSeconds = 1.0;
    juce::File stateIn, stateOut;
    juce::String workerPattern;
    int workerCalls = 200;
    juce::String directPresetLoads, hostName;
    int loads = 20;
};

bool parseOptions (const juce::StringArray& args, Options& options, juce::String& error)
{
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        auto next = [&]
        { return i + 1 < args.size() ? args[++i] : juce::String(); };

        if (arg == "--help" || arg == "-h")
            error = "usage: tavrix_host [bundle.vst3] [--output file.wav] [--seconds 4] [--sample-rate 48000] [--block-size 512] [--editor [--editor-seconds 1]] [--state in.bin] [--save-state out.bin] [--worker-state-calls pattern [--calls 200]] [--direct-preset-loads plain|ardour [--host-name name] [--editor] [--loads 20]]";
        else if (arg == "--output")
            options.output = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--seconds")
            options.seconds = next().getDoubleValue();
        else if (arg == "--sample-rate")
            options.sampleRate = next().getDoubleValue();
        else if (arg == "--block-size")
            options.blockSize = next().getIntValue();
        else if (arg == "--editor")
            options.openEditor = true;
        else if (arg == "--editor-seconds")
            options.editorSeconds = next().getDoubleValue();
        else if (arg == "--state")
            options.stateIn = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--save-state")
            options.stateOut = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--worker-state-calls")
            options.workerPattern = next();
        else if (arg == "--calls")
            options.workerCalls = next().getIntValue();
        else if (arg == "--direct-preset-loads")
            options.directPresetLoads = next();
        else if (arg == "--host-name")
            options.hostName = next();
        else if (arg == "--loads")
            options.loads = next().getIntValue();
        else if (arg.startsWith ("--"))
            error = "Unknown option " + arg;
        else
            options.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
    }

    if (error.isEmpty() && (options.seconds <= 0.0 || options.seconds > 600.0 || options.sampleRate < 8000.0 || options.sampleRate > 384000.0 || options.blockSize < 1 || options.blockSize > 65536 || options.workerCalls < 1 || options.loads < 1 || options.editorSeconds <= 0.0 || options.editorSeconds > 3600.0))
        error = "Out-of-range option (seconds 0-600, sample rate 8000-384000, block size 1-65536)";

    if (error.isEmpty() && options.directPresetLoads.isNotEmpty() && options.directPresetLoads != "plain" && options.directPresetLoads != "ardour")
        error = "--direct-preset-loads takes plain or ardour";

    if (error.isEmpty() && options.hostName.isNotEmpty() && options.directPresetLoads.isEmpty())
        error = "--host-name goes with --direct-preset-loads";

    return error.isEmpty();
}

int run (const Options& options)
{
    if (options.directPresetLoads.isNotEmpty())
        return LockedPresetLoad::run (options.bundle, options.directPresetLoads == "ardour" ? LockedPresetLoad::Host::ardour : LockedPresetLoad::Host::plain, options.hostName, options.openEditor, options.loads);

    const auto loadInstance = [&options]
    { return PluginHosting::loadVst3 (options.bundle, options.sampleRate, options.blockSize).instance; };

    if (options.workerPattern == "destroy-while-cycling")
        return WorkerStateCalls::runDestroyWhileCycling (loadInstance, options.workerCalls);

    if (options.workerPattern == "restore-and-delete")
        return WorkerStateCalls::runRestoreAndDelete (loadInstance, options.workerCalls);

    auto loaded = PluginHosting::loadVst3 (options.bundle, options.sampleRate, options.blockSize);

    if (loaded.instance == nullptr)
    {
        std::cerr << "Could not load the plug-in: " << loaded.error << std::endl;
        return 1;
    }

    auto& plugin = *loaded.instance;

    if (options.stateIn != juce::File())
    {
        juce::MemoryBlock state;

        if (! options.stateIn.loadFileAsData (state))
        {
            std::cerr << "Could not read " << options.stateIn.getFullPathName() << std::endl;
            return 1;
        }

        std::cout << "State set: " << (ComponentState::set (plugin, state) ? "accepted" : "refused") << " (" << state.getSize() << " bytes)" << std::endl;
    }

    if (options.workerPattern.isNotEmpty())
        return WorkerStateCalls::run (plugin, options.workerPattern, options.workerCalls);

    std::cout << PluginHosting::describe (plugin) << std::flush;

    if (options.openEditor && plugin.hasEditor())
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        std::cout << "Editor: " << (editor != nullptr ? juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()) : juce::String ("none")) << std::endl;

        if (editor != nullptr)
        {
            // Shown and left to the message loop, as a host does, so that its timers and
            // asynchronous updates run.
            editor->addToDesktop (0);
            editor->setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::roundToInt (options.editorSeconds * 1000.0));
            std::cout << "Editor closed" << std::endl;
        }
    }

    plugin.prepareToPlay (options.sampleRate, options.blockSize);
    std::cout << "Tail: " << plugin.getTailLengthSeconds() << " s" << std::endl;
    auto audio = PluginHosting::makeTestSignal (options.sampleRate, options.seconds);
    PluginHosting::render (plugin, audio, options.blockSize);
    plugin.releaseResources();

    if (options.stateOut != juce::File())
    {
        const auto state = ComponentState::get (plugin);

        if (! options.stateOut.replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "Could not write " << options.stateOut.getFullPathName() << std::endl;
            return 1;
        }

        std::cout << "State saved: " << state.getSize() << " bytes" << std::endl;
    }

    if (! PluginHosting::writeWav (audio, options.sampleRate, options.output))
    {
        std::cerr << "Could not write " << options.output.getFullPathName() << std::endl;
        return 1;
    }

    std::cout << "Rendered " << options.seconds << " s at " << options.sampleRate << " Hz, peak "
              << juce::Decibels::gainToDecibels (audio.getMagnitude (0, audio.getNumSamples())) << " dBFS" << std::endl;
    std::cout << "WAV: " << options.output.getFullPathName() << std::endl;
    return 0;
}
} // namespace

class HostApplication : public juce::JUCEApplicationBase
{
public:
    const juce::String getApplicationName() override { return "tavrix_host"; }
    const juce::String getApplicationVersion() override { return "1.7.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String&) override
    {
        Options options;
        juce::String error;

        if (! parseOptions (getCommandLineParameterArray(), options, error))
        {
            std::cerr << error << std::endl;
            setApplicationReturnValue (2);
        }
        else
        {
            setApplicationReturnValue (run (options));
        }

        quit();
    }

    void shutdown() override {}
    void anotherInstanceStarted (const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }
    void suspended() override {}
    void resumed() override {}
    void unhandledException (const std::exception* e, const juce::String&, int) override
    {
        std::cerr << "Unhandled exception: " << (e != nullptr ? e->what() : "unknown") << std::endl;
        setApplicationReturnValue (1);
        quit();
    }
};

START_JUCE_APPLICATION (HostApplication)
