#include "WorkerStateCalls.h"

#include "ComponentState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <iostream>
#include <thread>

namespace WorkerStateCalls
{
namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr int editorCycles = 20;

    /** Opens the editor on the desktop and lets the message loop attach it. */
    std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

        if (editor != nullptr)
        {
            editor->addToDesktop (0);
            editor->setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }

        return editor;
    }

    /** Two different states of the plug-in: its state now, and one with its first parameter moved. */
    std::pair<juce::MemoryBlock, juce::MemoryBlock> makeTwoStates (juce::AudioPluginInstance& plugin)
    {
        auto first = ComponentState::getFromComponent (plugin);
        auto* parameter = plugin.getParameters()[0];
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 0.75f : 0.25f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        auto second = ComponentState::getFromComponent (plugin);
        ComponentState::set (plugin, first);
        return { std::move (first), std::move (second) };
    }

    struct Worker
    {
        std::atomic<bool> finished { false };
        std::atomic<bool> keepGoing { false }; // on after the given calls, until the host says stop
        std::atomic<int> done { 0 };
        std::atomic<int> mismatches { 0 };
        std::thread thread;

        template <typename SetState, typename GetState>
        void start (int calls, const juce::MemoryBlock& a, const juce::MemoryBlock& b, SetState setState, GetState getState)
        {
            thread = std::thread ([this, calls, a, b, setState, getState]
                                  {
                for (int i = 0; i < calls || keepGoing; ++i)
                {
                    const auto& state = (i % 2 == 0) ? b : a;
                    setState (state);

                    if (getState() != state)
                        ++mismatches;

                    ++done;
                }

                finished = true; });
        }
    };

    /** The state as JUCE's hosting wraps it (the component's and the edit controller's), for the
        instance's own state functions. */
    juce::MemoryBlock hostStateOf (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& componentState)
    {
        ComponentState::set (plugin, componentState);
        juce::MemoryBlock wrapped;
        plugin.getStateInformation (wrapped);
        return wrapped;
    }
} // namespace

int run (juce::AudioPluginInstance& plugin, const juce::String& pattern, int calls)
{
    auto editor = openEditor (plugin);

    if (editor == nullptr)
    {
        std::cerr << "The plug-in opened no editor" << std::endl;
        return 1;
    }

    const auto [a, b] = makeTwoStates (plugin);

    if (a.isEmpty() || a == b)
    {
        std::cerr << "Could not make two different states" << std::endl;
        return 1;
    }

    const auto started = Clock::now();
    Worker worker;
    auto* manager = juce::MessageManager::getInstance();

    if (pattern == "dispatching")
    {
        const auto hostA = hostStateOf (plugin, a), hostB = hostStateOf (plugin, b);
        worker.start (
            calls, hostA, hostB, [&plugin] (const juce::MemoryBlock& state)
            { plugin.setStateInformation (state.getData(), (int) state.getSize()); },
            [&plugin]
            {
                juce::MemoryBlock state;
                plugin.getStateInformation (state);
                return state;
            });

        while (! worker.finished)
            manager->runDispatchLoopUntil (5);

        worker.thread.join();
    }
    else if (pattern == "joining" || pattern == "editor-cycles")
    {
        // While the editor is closed and opened again, the worker goes on beyond its calls.
        worker.keepGoing = pattern == "editor-cycles";
        worker.start (
            calls, a, b, [&plugin] (const juce::MemoryBlock& state)
            { ComponentState::setOnComponent (plugin, state); },
            [&plugin]
            { return ComponentState::getFromComponent (plugin); });

        if (pattern == "editor-cycles")
        {
            for (int cycle = 0; cycle < editorCycles || ! worker.finished; ++cycle)
            {
                if (cycle == editorCycles)
                    worker.keepGoing = false;

                editor.reset();
                manager->runDispatchLoopUntil (cycle % 3);
                editor = openEditor (plugin);
            }
        }

        worker.thread.join();
    }
    else
    {
        std::cerr << "Unknown pattern " << pattern << std::endl;
        worker.finished = true;
        return 2;
    }

    editor.reset();
    const auto ms = std::chrono::duration<double, std::milli> (Clock::now() - started).count();
    std::cout << "Worker state calls (" << pattern << "): " << worker.done.load() << " in " << juce::String (ms, 1)
              << " ms, " << worker.mismatches.load() << " read back other than restored" << std::endl;
    return worker.mismatches.load() == 0 ? 0 : 1;
}
} // namespace WorkerStateCalls
