#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** Host patterns in which a worker thread asks a plug-in with an open editor for its state while
    the host's message thread is busy, as real hosts do when they save a project or an undo step in
    the background. A plug-in that waits for its message thread in a state call hangs in them (on
    Linux, the plug-in's messages run on the host's message thread once its editor is open).

    - dispatching: the worker calls the instance's get/setStateInformation (JUCE's hosting takes
      the host's message manager lock for each) while the message thread runs its loop;
    - joining: the worker calls the component's getState/setState directly while the message
      thread waits in join;
    - editor-cycles: the worker calls the component directly, at least the given number of times and
      until the message thread has closed and opened the editor again 20 times;
    - two-restoring: two workers call the component directly, each restoring the two states in turn
      (in opposite order) while the message thread runs its loop;
    - reading-during-loads: the message thread restores the two states in turn, as a host loading
      presets does, while a worker reads the component's state;
    - destroy-while-cycling: rounds of a fresh instance whose editor the message thread closes and
      opens while a worker restores and reads, then closes it and has a worker destroy the instance
      while it runs its loop (see runDestroyWhileCycling);
    - restore-and-delete: rounds of fresh instances without an editor, each restored through the
      instance's setStateInformation by a worker of its own, which deletes it right after while the
      message thread runs its loop (see runRestoreAndDelete); JUCE's hosting queues a restart that
      reaches it off its message thread and runs it later against the instance, so a plug-in that
      calls back from a thread of its own after the restore crashes the host here;
    - restoring-storm: three workers restore, the audio thread automates a parameter, a worker and
      the message thread read (RestoringStorm).

    In the first three, each worker restores two states in turn and checks that the state it reads
    back right after is byte for byte the one it restored. In the others every state read must be
    byte for byte one of those restored (restoring-storm allows the automated value): a state that
    names one and holds values of another, or holds a mix, counts as torn. Message thread; returns the process exit code (0: passed). */
namespace WorkerStateCalls
{
int run (juce::AudioPluginInstance& plugin, const juce::String& pattern, int calls);

/** Opens the instance's editor on the desktop and lets the message loop attach it; null when it
    has none. Message thread. */
std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& plugin);

/** destroy-while-cycling: load makes a fresh instance (message thread). */
int runDestroyWhileCycling (const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& load, int calls);

/** restore-and-delete: load makes a fresh instance (message thread); calls restores in all. */
int runRestoreAndDelete (const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& load, int calls);
}
