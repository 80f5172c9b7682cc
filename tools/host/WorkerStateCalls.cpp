/*
 * Runs the worker-thread state-call patterns against one instance, or against fresh ones made by a
 * loader, while the message thread runs its loop, closes and reopens the editor, waits in join, or
 * restores states itself. Each pattern first builds two different states with makeTwoStates.
 * Worker and restoreInTurns then restore them in turn on other threads, either checking each
 * read-back against what was just restored (mismatches) or counting reads that match neither state
 * (Wholeness). The message thread must keep dispatching or join until those threads end, and it
 * closes the editor before printing a summary and returning 0 for a pass.
 */
#include "WorkerStateCalls.h"

#include "ComponentState.h"
#include "RestoringStorm.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <iostream>
#include <thread>
#include <vector>

namespace WorkerStateCalls
{
std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor != nullptr)
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        // Gives the message loop 50 ms so the editor that was just shown is attached before the
        // caller goes on.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    return editor;
}

namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr int editorCycles = 20;

    /** Two different states of the plug-in: its state now, and one with its first parameter moved. */
    std::pair<juce::MemoryBlock, juce::MemoryBlock> makeTwoStates (juce::AudioPluginInstance& plugin)
    {
        auto first = ComponentState::getFromComponent (plugin);
        auto* parameter = plugin.getParameters()[0];
        // Moves the parameter by at least 0.25 whatever its value: 0.3 goes to 0.75 and 0.6 goes
        // to 0.25.
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 0.75f : 0.25f);
        // Lets messages queued by the change run before the second state is read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        auto second = ComponentState::getFromComponent (plugin);
        // Puts the plug-in back in the first state, so callers start from a, and the worker's
        // first restore (b) changes something.
        ComponentState::set (plugin, first);
        return { std::move (first), std::move (second) };
    }

    struct Worker
    {
        std::atomic<bool> finished { false };
        // Read on every turn of the worker's loop, so clearing it from the message thread stops
        // the worker once it has made its calls.
        std::atomic<bool> keepGoing { false }; // on after the given calls, until the host says stop
        std::atomic<int> done { 0 };
        std::atomic<int> mismatches { 0 };
        std::thread thread;

        template <typename SetState, typename GetState>
        void start (int calls, const juce::MemoryBlock& a, const juce::MemoryBlock& b, SetState setState, GetState getState)
        {
            // a, b and the two callables are captured by copy, so the thread holds its own blocks.
            thread = std::thread ([this, calls, a, b, setState, getState]
                                  {
                // At least calls turns, and more while keepGoing is on.
                for (int i = 0; i < calls || keepGoing; ++i)
                {
                    // Even turns restore b. The plug-in starts in a, so the first call changes the
                    // state.
                    const auto& state = (i % 2 == 0) ? b : a;
                    setState (state);

                    // The read comes right after this worker's own restore, so any difference
                    // counts, even one caused by the other thread.
                    if (getState() != state)
                        ++mismatches;

                    ++done;
                }

                finished = true; });
        }
    };

    /** Counts the states read that are neither of the two restored ones. */
    struct Wholeness
    {
        std::atomic<int> reads { 0 }, torn { 0 };

        void check (const juce::MemoryBlock& read, const juce::MemoryBlock& a, const juce::MemoryBlock& b)
        {
            ++reads;

            if (read != a && read != b)
                ++torn;
        }
    };

    /** On a thread of its own: restores a and b in turn (b first when flipped), checking each state
        read right after, until at least calls are done and keepGoing is off. */
    std::thread restoreInTurns (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& a, const juce::MemoryBlock& b,
                                bool flipped, int calls, std::atomic<bool>& keepGoing, Wholeness& wholeness)
    {
        // Everything except flipped and calls is captured by reference, so the plug-in, both
        // states, keepGoing and wholeness must outlive the thread until it is joined.
        return std::thread ([&plugin, &a, &b, flipped, calls, &keepGoing, &wholeness]
                            {
            for (int i = 0; i < calls || keepGoing; ++i)
            {
                // Unflipped turn 0 restores a and flipped turn 0 restores b, so two threads
                // started with opposite flips always restore different states on the same turn.
                ComponentState::setOnComponent (plugin, ((i % 2 == 0) != flipped) ? a : b);
                wholeness.check (ComponentState::getFromComponent (plugin), a, b);
            } });
    }

    void report (const char* pattern, const Wholeness& wholeness, Clock::time_point started)
    {
        const auto ms = std::chrono::duration<double, std::milli> (Clock::now() - started).count();
        std::cout << "Worker state calls (" << pattern << "): " << wholeness.reads.load() << " states read in "
                  << juce::String (ms, 1) << " ms, " << wholeness.torn.load() << " torn" << std::endl;
    }

    /** The state as JUCE's hosting wraps it (the component's and the edit controller's), for the
        instance's own state functions. */
    juce::MemoryBlock hostStateOf (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& componentState)
    {
        // Leaves the plug-in in componentState, so the last call decides the state it stays in.
        ComponentState::set (plugin, componentState);
        juce::MemoryBlock wrapped;
        plugin.getStateInformation (wrapped);
        return wrapped;
    }
} // namespace

int run (juce::AudioPluginInstance& plugin, const juce::String& pattern, int calls)
{
    // Handed off before any editor is opened or any states are made here.
    if (pattern == "restoring-storm")
        return RestoringStorm::run (plugin, calls);

    auto editor = openEditor (plugin);

    if (editor == nullptr)
    {
        std::cerr << "The plug-in opened no editor" << std::endl;
        return 1;
    }

    const auto [a, b] = makeTwoStates (plugin);

    // An empty state or an unchanged one gives nothing to tell apart, so the pattern cannot judge
    // wholeness.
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
        // The host-wrapped blocks are what get/setStateInformation exchange, so the worker
        // compares like with like. After the second call the plug-in is left in b.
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

        // Keeps the message loop turning in 5 ms slices, so anything the worker's calls wait for
        // on this thread can run. It stops once the worker sets finished.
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

        // In "joining" the message thread goes straight to join and dispatches nothing while the
        // worker runs.
        if (pattern == "editor-cycles")
        {
            // Runs at least 20 cycles and more until the worker ends. Clearing keepGoing at cycle
            // 20 lets the worker stop once it has made its calls. Loop slices of 0, 1 and 2 ms
            // fall between each close and reopen.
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
    else if (pattern == "two-restoring")
    {
        Wholeness wholeness;
        std::atomic<bool> keepGoing { false };
        auto first = restoreInTurns (plugin, a, b, false, calls, keepGoing, wholeness);
        auto second = restoreInTurns (plugin, a, b, true, calls, keepGoing, wholeness);

        // keepGoing stays off, so each of the two threads reads exactly calls times, and the loop
        // ends at 2 * calls reads.
        while (wholeness.reads < 2 * calls)
            manager->runDispatchLoopUntil (5);

        first.join();
        second.join();
        worker.finished = true;
        editor.reset();
        report ("two-restoring", wholeness, started);
        return wholeness.torn == 0 ? 0 : 1;
    }
    else if (pattern == "reading-during-loads")
    {
        Wholeness wholeness;
        std::atomic<bool> loading { true };
        // A lambda cannot capture structured bindings before C++20, so named references to a and b
        // are captured instead.
        const juce::MemoryBlock &stateA = a, &stateB = b;
        std::thread reader ([&]
                            {
            // Reads as fast as it can for the whole time the message thread is loading.
            while (loading)
                wholeness.check (ComponentState::getFromComponent (plugin), stateA, stateB); });

        for (int i = 0; i < calls; ++i)
        {
            // Restored on the message thread, with 0, 1 or 2 ms of dispatching between loads so
            // queued messages interleave with the reader.
            ComponentState::set (plugin, i % 2 == 0 ? b : a);
            manager->runDispatchLoopUntil (i % 3);
        }

        loading = false;
        reader.join();
        worker.finished = true;
        editor.reset();
        report ("reading-during-loads", wholeness, started);
        return wholeness.torn == 0 ? 0 : 1;
    }
    else
    {
        std::cerr << "Unknown pattern " << pattern << std::endl;
        worker.finished = true;
        return 2;
    }

    // Only dispatching, joining and editor-cycles reach this point. The other branches return
    // their own result.
    editor.reset();
    const auto ms = std::chrono::duration<double, std::milli> (Clock::now() - started).count();
    std::cout << "Worker state calls (" << pattern << "): " << worker.done.load() << " in " << juce::String (ms, 1)
              << " ms, " << worker.mismatches.load() << " read back other than restored" << std::endl;
    return worker.mismatches.load() == 0 ? 0 : 1;
}

int runDestroyWhileCycling (const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& load, int calls)
{
    // Each round's worker gets calls / rounds as its minimum: with calls 1000 that is 100, and
    // more while the editor is cycling.
    constexpr int rounds = 10;
    const auto started = Clock::now();
    auto* manager = juce::MessageManager::getInstance();
    // Shared across rounds, and each round checks reads against that round's own two states.
    Wholeness wholeness;

    for (int round = 0; round < rounds; ++round)
    {
        auto plugin = load();
        auto editor = plugin != nullptr ? openEditor (*plugin) : nullptr;

        if (editor == nullptr)
        {
            std::cerr << "Round " << round << ": no instance or no editor" << std::endl;
            return 1;
        }

        const auto [a, b] = makeTwoStates (*plugin);
        std::atomic<bool> keepGoing { true };
        // Flipped alternates from round to round, so odd rounds restore b first.
        auto worker = restoreInTurns (*plugin, a, b, round % 2 == 1, calls / rounds, keepGoing, wholeness);

        for (int cycle = 0; cycle < 3; ++cycle)
        {
            editor.reset();
            manager->runDispatchLoopUntil (cycle % 3);
            editor = openEditor (*plugin);
        }

        // From here the worker stops as soon as it has made its minimum number of calls.
        keepGoing = false;
        worker.join();
        editor.reset();

        // Destroyed from a worker while this thread runs its loop, with the plug-in's ticks due.
        std::atomic<bool> destroyed { false };
        std::thread destroyer ([&]
                               {
            plugin.reset();
            destroyed = true; });

        // The instance is destroyed on the destroyer thread while this thread dispatches in 1 ms
        // slices, and the loop ends once the reset has returned.
        while (! destroyed)
            manager->runDispatchLoopUntil (1);

        destroyer.join();
    }

    report ("destroy-while-cycling", wholeness, started);
    return wholeness.torn == 0 ? 0 : 1;
}

int runRestoreAndDelete (const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& load, int calls)
{
    constexpr int rounds = 10, instancesPerRound = 4;
    // With calls 1000 each instance is restored 25 times; below 40 calls, each is still restored
    // once.
    const auto restoresEach = juce::jmax (1, calls / (rounds * instancesPerRound));
    const auto started = Clock::now();
    auto* manager = juce::MessageManager::getInstance();

    for (int round = 0; round < rounds; ++round)
    {
        std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;

        for (int i = 0; i < instancesPerRound; ++i)
        {
            instances.push_back (load());

            // Returning here drops the vector, which destroys the instances loaded so far on the
            // message thread.
            if (instances.back() == nullptr)
            {
                std::cerr << "Round " << round << ": no instance" << std::endl;
                return 1;
            }
        }

        // Both states come from the first instance and are restored into all four.
        const auto [a, b] = makeTwoStates (*instances.front());
        const auto hostA = hostStateOf (*instances.front(), a), hostB = hostStateOf (*instances.front(), b);
        std::atomic<int> deleted { 0 };
        std::vector<std::thread> workers;

        for (auto& instance : instances)
            workers.emplace_back ([&hostA, &hostB, &deleted, restoresEach, plugin = std::move (instance)]() mutable
                                  {
                for (int i = 0; i < restoresEach; ++i)
                {
                    const auto& state = (i % 2 == 0) ? hostB : hostA;
                    plugin->setStateInformation (state.getData(), (int) state.getSize());
                }

                // The instance is deleted on the worker thread right after its last restore.
                plugin.reset();
                ++deleted; });

        while (deleted < instancesPerRound)
            manager->runDispatchLoopUntil (1);

        for (auto& worker : workers)
            worker.join();

        // What the host queued for the deleted instances runs here.
        manager->runDispatchLoopUntil (20);
    }

    const auto ms = std::chrono::duration<double, std::milli> (Clock::now() - started).count();
    std::cout << "Worker state calls (restore-and-delete): " << rounds * instancesPerRound << " instances restored "
              << restoresEach << " times each and deleted by workers in " << juce::String (ms, 1) << " ms" << std::endl;
    // Any round that completes passes, because this pattern checks only that no hang or crash
    // occurs.
    return 0;
}
} // namespace WorkerStateCalls
