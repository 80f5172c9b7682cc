#pragma once

#include <juce_events/juce_events.h>

/** Lets another thread work on data that otherwise only the message thread touches (the preset
    manager's lists, the parameter tree's undo history).

    On the message thread, or on a thread that holds the message manager lock already, it does
    nothing. On any other thread it takes JUCE's message manager lock for its lifetime: it waits
    until the message thread is between two messages and holds it there, so no timer,
    asynchronous update or editor event runs meanwhile. This is for Linux, where JUCE's VST3
    wrapper runs the plug-in's message loop on a thread of its own while the host calls in from
    its threads (the wrapper takes the same lock around the editor).

    It waits for the message thread: never on the audio thread, and never while holding anything
    that the message thread may wait for. */
class MessageThreadTurn
{
public:
    MessageThreadTurn();

    MessageThreadTurn (const MessageThreadTurn&) = delete;
    MessageThreadTurn& operator= (const MessageThreadTurn&) = delete;

private:
    juce::MessageManager::Lock lock;
};
