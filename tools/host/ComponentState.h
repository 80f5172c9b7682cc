#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The raw component state of a hosted VST3 plug-in: the bytes its IComponent::getState writes and
    its IComponent::setState reads, which is what a host stores in a project.

    JUCE's hosting only offers the state inside its own wrapping or inside a preset file; these go
    through the preset file (".vstpreset": a header, the chunks, then a chunk list), putting the
    bytes in or taking them out of its component chunk. Message thread; allocates. */
namespace ComponentState
{
/** The component state the plug-in hands back; empty when it cannot be had. */
juce::MemoryBlock get (juce::AudioPluginInstance& instance);

/** Hands the bytes to the plug-in's component (and its controller) as a host restoring a project
    does. Returns what the plug-in answered; false when the instance is not a VST3. */
bool set (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state);

/** The component's own IComponent::getState and IComponent::setState, without the edit controller
    (whose calls belong to the host's UI thread): the state calls a host may make from any thread.
    Empty, or false, when the instance is not a VST3 or the component refuses. */
juce::MemoryBlock getFromComponent (juce::AudioPluginInstance& instance);
bool setOnComponent (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state);
} // namespace ComponentState
