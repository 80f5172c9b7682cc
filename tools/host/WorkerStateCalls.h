#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Host patterns in which a worker thread asks a plug-in with an open editor for its state while
    the host's message thread is busy, as real hosts do when they save a project or an undo step in
    the background. A plug-in that waits for its message thread in a state call hangs in them (on
    Linux, the plug-in's messages run on the host's message thread once its editor is open).

    - dispatching: the worker calls the instance's get/setStateInformation (JUCE's hosting takes
      the host's message manager lock for each) while the message thread runs its loop;
    - joining: the worker calls the component's getState/setState directly while the message
      thread waits in join;
    - editor-cycles: the worker calls the component directly, at least the given number of times and
      until the message thread has closed and opened the editor again 20 times.

    Each worker restores two states in turn and checks that the state it reads back right after is
    byte for byte the one it restored. Message thread; returns the process exit code (0: passed). */
namespace WorkerStateCalls
{
int run (juce::AudioPluginInstance& plugin, const juce::String& pattern, int calls);
}
