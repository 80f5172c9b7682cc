/*
 * Stress-tests a plug-in with its editor open by restoring component states from three worker
 * threads at once while the states are read back concurrently. Three named states are prepared
 * first. During the run, one more thread keeps reading the state, another keeps automating the
 * RoomSize parameter and processing audio, and the message thread dispatches messages and reads
 * the state as well. Each read is checked against the prepared states, and it counts as torn when
 * it matches none of them, not even with only the automated value changed. The run passes only if
 * no read on a worker or on the message thread was torn.
 */
#include "RestoringStorm.h"

#include "ComponentState.h"
#include "WorkerStateCalls.h"

#include <atomic>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

namespace RestoringStorm
{
namespace
{
    using Clock = std::chrono::steady_clock;
    // The automated parameter is found by its displayed name, so the plug-in's parameter names
    // must match these ids.
    const juce::String automatedId ("RoomSize");

    /** What a state names and holds, read from the plug-in's part of a component state. */
    struct StateContent
    {
        juce::String name;
        bool modified = false;
        std::map<juce::String, juce::String> values;

        static StateContent of (const juce::MemoryBlock& state)
        {
            StateContent content;

            // A state whose plug-in part does not parse yields an empty name, false for modified
            // and no values.
            if (const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
            {
                content.name = xml->getStringAttribute ("PresetName");
                content.modified = xml->getBoolAttribute ("HasPresetBeenModified");

                for (auto* child : xml->getChildIterator())
                    content.values[child->getStringAttribute ("id")] = child->getStringAttribute ("value");
            }

            return content;
        }

        /** The same but for the automated value. */
        bool differsOnlyInTheAutomatedValueFrom (const StateContent& other) const
        {
            // Ids present here but absent from the other are not compared; only differing values
            // of ids both states share count.
            if (name != other.name || values.size() != other.values.size())
                return false;

            for (const auto& [id, value] : values)
                if (id != automatedId && other.values.count (id) > 0 && other.values.at (id) != value)
                    return false;

            return true;
        }
    };

    // Returns the first parameter whose name, cut to 100 characters, equals the id; null when
    // there is none.
    juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& id)
    {
        for (auto* parameter : plugin.getParameters())
            if (parameter->getName (100) == id)
                return parameter;

        return nullptr;
    }

    /** The component state with the plug-in's part renamed and marked unmodified; JUCE's trailer
        after it is kept as it is. */
    juce::MemoryBlock renamed (const juce::MemoryBlock& state, const juce::String& name)
    {
        const auto* bytes = static_cast<const char*> (state.getData());
        // JUCE's binary XML block is a 4-byte magic, a 4-byte little-endian text size, then the
        // text and a terminating zero; with a size field of 100 the plug-in's part is 8 + 100 + 1
        // = 109 bytes, and everything after it is the trailer.
        const auto pluginPartSize = 8 + (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) + 1;
        auto xml = juce::AudioProcessor::getXmlFromBinary (bytes, (int) pluginPartSize);

        // An unparsable part or a size running past the state gives an empty block.
        if (xml == nullptr || pluginPartSize > state.getSize())
            return {};

        xml->setAttribute ("PresetName", name);
        xml->setAttribute ("HasPresetBeenModified", "0");
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
        // The trailer bytes are copied verbatim after the rewritten XML, so the wrapper's own
        // data, such as the bypass, is unchanged.
        result.append (bytes + pluginPartSize, state.getSize() - pluginPartSize);
        return result;
    }

    /** Three states naming different presets, each with every parameter of the plug-in's but the
        automated one moved to a value of its own; as the plug-in writes them back once restored.
        The bypass (JUCE's wrapper keeps it in a trailer of its own) stays as it is. */
    std::vector<juce::MemoryBlock> makeNamedStates (juce::AudioPluginInstance& plugin)
    {
        std::vector<juce::MemoryBlock> states;
        // State A moves the parameters to 0.2, B to 0.5 and C to 0.8; the automated parameter and
        // bypass keep whatever they had.
        const float positions[] = { 0.2f, 0.5f, 0.8f };
        const char* names[] = { "STORM A", "STORM B", "STORM C" };

        for (int i = 0; i < 3; ++i)
        {
            for (auto* parameter : plugin.getParameters())
                if (parameter->getName (100) != automatedId && parameter != plugin.getBypassParameter())
                    parameter->setValueNotifyingHost (positions[i]);

            // Lets the message thread handle the change notifications before the state is read, so
            // the read reflects every moved value.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
            // The renamed state is set and then read back, so each kept state is byte for byte
            // what the plug-in writes after restoring it.
            ComponentState::setOnComponent (plugin, renamed (ComponentState::getFromComponent (plugin), names[i]));
            states.push_back (ComponentState::getFromComponent (plugin));
        }

        return states;
    }

    /** Counts the reads that are none of the states, with or without the automation's value. */
    struct Wholeness
    {
        explicit Wholeness (const std::vector<juce::MemoryBlock>& statesToKnow) : states (statesToKnow)
        {
            for (const auto& state : states)
                contents.push_back (StateContent::of (state));
        }

        void check (const juce::MemoryBlock& read)
        {
            ++reads;

            // An exact match with a prepared state is whole.
            for (const auto& state : states)
                if (read == state)
                    return;

            const auto content = StateContent::of (read);

            // Only a read marked modified may differ, and then only in the automated value, since
            // automation changes that value after a restore.
            if (content.modified)
                for (const auto& known : contents)
                    if (content.differsOnlyInTheAutomatedValueFrom (known))
                        return;

            // Only the first torn read is described; later ones are just counted.
            if (torn++ == 0)
                describeTorn (content);
        }

        /** What the first torn read holds that the state of its name does not. */
        void describeTorn (const StateContent& content) const
        {
            std::cout << "Torn: \"" << content.name << "\", modified " << (int) content.modified << ":";

            for (const auto& known : contents)
                if (known.name == content.name)
                    for (const auto& [id, value] : content.values)
                        if (known.values.count (id) == 0 || known.values.at (id) != value)
                            std::cout << " " << id << "=" << value << " (not " << known.values.at (id) << ")";

            std::cout << std::endl;
        }

        // Held by reference, so the vector passed in must outlive this object; in run both outlive
        // the threads.
        const std::vector<juce::MemoryBlock>& states;
        std::vector<StateContent> contents;
        // Each instance is checked from a single thread, and the atomics let run read the counts
        // after the threads are joined.
        std::atomic<int> reads { 0 }, torn { 0 };
    };
} // namespace

int run (juce::AudioPluginInstance& plugin, int calls)
{
    auto editor = WorkerStateCalls::openEditor (plugin);
    auto* automated = parameterNamed (plugin, automatedId);

    if (editor == nullptr || automated == nullptr)
    {
        std::cerr << "The plug-in opened no editor or has no " << automatedId << std::endl;
        return 1;
    }

    const auto states = makeNamedStates (plugin);

    if (states.size() != 3 || states[0] == states[1] || states[1] == states[2])
    {
        std::cerr << "Could not make three different states" << std::endl;
        return 1;
    }

    const auto started = Clock::now();
    Wholeness there (states), here (states);
    std::atomic<int> restorersDone { 0 };
    std::vector<std::thread> threads;

    for (size_t worker = 0; worker < 3; ++worker)
        threads.emplace_back ([&, worker]
                              {
            // Each worker starts at a different state, so on each iteration the three workers
            // restore three different states: on the first, worker 0 restores A, worker 1 B, and
            // worker 2 C.
            for (int i = 0; i < calls; ++i)
                ComponentState::setOnComponent (plugin, states[(worker + (size_t) i) % states.size()]);
            ++restorersDone; });

    threads.emplace_back ([&]
                          {
        // The reader and the audio thread keep going only while any restorer is still running, so
        // they stop soon after the last restore.
        while (restorersDone < 3)
            there.check (ComponentState::getFromComponent (plugin)); });

    threads.emplace_back ([&]
                          {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;

        for (int block = 0; restorersDone < 3; ++block)
        {
            // Sweeps the automated value through 0, 0.02, … 0.98 and back to 0 every 50 blocks.
            automated->setValue ((float) (block % 50) / 50.0f);
            buffer.clear();
            plugin.processBlock (buffer, midi);
        } });

    for (int turn = 0; restorersDone < 3; ++turn)
    {
        // Alternates dispatch timeouts of 0, 1 and 2 ms, so the message thread's reads fall at
        // varying points among the restores.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (turn % 3);
        here.check (ComponentState::getFromComponent (plugin));
    }

    // All threads are joined before the editor is closed, so nothing still touches the plug-in
    // while its editor goes away.
    for (auto& thread : threads)
        thread.join();

    editor.reset();
    const auto ms = std::chrono::duration<double, std::milli> (Clock::now() - started).count();
    std::cout << "Worker state calls (restoring-storm): " << there.reads.load() << " states read on a worker, "
              << there.torn.load() << " torn; " << here.reads.load() << " on the message thread, " << here.torn.load()
              << " torn; in " << juce::String (ms, 1) << " ms" << std::endl;
    // Exit code 0 only when neither the worker reader nor the message thread saw a torn state.
    return there.torn == 0 && here.torn == 0 ? 0 : 1;
}
} // namespace RestoringStorm
