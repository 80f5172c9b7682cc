#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <mutex>
#include <optional>

/** What the host's state calls share with the message thread, so that neither waits for the other.

    A host may call getStateInformation and setStateInformation from any thread, and on Linux the
    plug-in's message thread can be the host's own UI thread, busy or waiting for the very thread
    that calls. So a state call off the message thread never touches message-thread data (the
    parameter tree and its undo history, the preset lists and selection): it hands a restored state
    over here, and reads the state it writes from the copy published here. The processor's timer
    takes the handed-over state on the message thread and publishes what the message thread
    changes.

    Any thread, never the audio thread (copies allocate). Every function takes this object's own
    lock, held only while its own members are copied or moved: nothing is called out under it. */
class HostStateExchange
{
public:
    /** A state the host restored, read and sanitised on the calling thread. */
    struct RestoredState
    {
        juce::ValueTree tree;
        std::shared_ptr<const juce::XmlElement> xml;
        juce::String presetName;
        bool modified = false;
    };

    /** The tree and preset name that a state written off the message thread starts from; the
        caller puts the parameters' current values into the tree. */
    struct Published
    {
        juce::ValueTree tree;
        juce::String presetName;
    };

    /** A host thread: keeps the state for the message thread (replacing one not yet taken) and
        publishes it at once, so that the next state written, from any thread, is this one. */
    void handOver (RestoredState state);

    /** Message thread: the state handed over since the last call, if any. */
    std::optional<RestoredState> takeHandedOver();

    /** Message thread: drops a handed-over state that a later change on the message thread (a
        preset the user loaded) has made stale. */
    void discardHandedOver();

    /** Message thread: publishes the tree (a deep copy is kept) and the preset name. Ignored while
        a handed-over state waits: that one is newer than what the message thread has. */
    void publish (const juce::ValueTree& tree, const juce::String& presetName);

    /** Message thread: publishes the preset name alone, under the same rule as publish. */
    void publishPresetName (const juce::String& presetName);

    /** Any thread: a deep copy of what was published last. */
    Published read() const;

private:
    mutable std::mutex lock;
    std::optional<RestoredState> handedOver;
    Published published;
};
