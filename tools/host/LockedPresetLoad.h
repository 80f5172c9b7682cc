#pragma once

#include <juce_core/juce_core.h>

/** Preset loads in a host that drives the bundle straight through its VST3 interfaces
    (DirectVst3Plugin), the way hosts not built on JUCE do, on this (the host's UI) thread.

    Two presets are saved (the state after loading, then one with every parameter moved) and loaded
    in turn, the given number of times. Before each load every writable parameter is set through
    the host to a value the preset does not have; after it, each parameter is read through the
    host at once. Each load must leave the edit controller with the preset's parameter values and
    the component with the preset's state, and no restartComponent may come from any other thread.

    - plain: a host that holds no lock, named "tavrix_host" unless hostName says otherwise. Each
      load must bring a parameter-values restart from inside setComponentState.
    - ardour: a host that loads as Ardour 7.3 does, named as Ardour names itself ("Ardour") unless
      hostName gives another name (the builds of Ardour's code under other names lock alike). It
      holds a non-recursive lock of its own (Ardour's per-plug-in process lock) around
      IComponent::setState and IEditController::setComponentState, and its restartComponent takes
      the same lock, so a plug-in that calls back into it from inside those calls hangs it for ever.
      It keeps its own copy of the values set through it and hands a value of that copy to the
      plug-in at the next read of it; it refreshes the copy when setComponentState returns
      kResultOk (when it does not, it synchronises the controller from the component once more
      first, as Ardour does) and on a parameter-values restart. A read after the load must not take
      the preset's values back.

    hostName is the name the host gives the plug-in (IHostApplication::getName), so that the
    behaviour and the name can be paired freely; empty: the name above.

    With editor true the editor is open, so the plug-in's messages run on the host's thread, which
    dispatches them between loads. Message thread; returns the process exit code (0: passed). */
namespace LockedPresetLoad
{
enum class Host
{
    plain,
    ardour
};

int run (const juce::File& bundle, Host host, const juce::String& hostName, bool editor, int loads);
} // namespace LockedPresetLoad
