#pragma once

#include <juce_core/juce_core.h>

/** A host that loads presets the way Ardour 7.3 does: it holds a non-recursive lock of its own
    (Ardour's per-plug-in process lock) around IComponent::setState and
    IEditController::setComponentState, and its IComponentHandler::restartComponent takes the same
    lock. A plug-in that calls back into the host from inside those calls hangs the host for ever.

    The bundle is driven straight through its VST3 interfaces (DirectVst3Plugin). Two presets are
    saved (the state after loading, then one with every parameter moved) and loaded in turn under
    the lock, the given number of times. After each load the host waits (bounded) for a restart
    with kParamValuesChanged, then checks that the edit controller reports the preset's parameter
    values and that the component hands back the preset's state. With editor true the editor is
    open, so the plug-in's messages run on the host's thread, which dispatches them after the load.

    Message thread; returns the process exit code (0: passed). */
namespace LockedPresetLoad
{
int run (const juce::File& bundle, bool editor, int loads);
}
