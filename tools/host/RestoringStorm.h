#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The restoring-storm host pattern: with the editor open, three workers restore three states that
    name different presets and hold different values (each in its own order) through the component,
    the host's audio thread processes blocks with "RoomSize" automated, a worker reads the state and
    the message thread (the host's UI thread: the plug-in's messages run on it) runs its loop and
    reads the state between its turns.

    Every state read must be whole: byte for byte one of the three, or one of them marked modified
    whose values differ in "RoomSize" alone (the automation's). Message thread; returns the process
    exit code (0: passed). */
namespace RestoringStorm
{
int run (juce::AudioPluginInstance& plugin, int calls);
}
