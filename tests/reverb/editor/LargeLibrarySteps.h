#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** What a user does in the editor with a large library of user presets, each
    step timed: shared by the growth guard and the benchmark. Everything runs
    on the calling (message) thread, with a real ReverbProcessor and
    ReverbEditor in the current sandbox of user folders, without a window. */
namespace LargeLibrarySteps
{
/** Wall-clock milliseconds. */
double wallMilliseconds();

/** Milliseconds of CPU time the calling thread has used (user and system);
    wall-clock milliseconds where the platform offers no such clock. */
double threadCpuMilliseconds();

/** Writes that many user presets ("USER PRESET 000000" on) into the presets
    folder, and every second of them as a favourite into the settings; the
    folder then looks as if it had not changed for an hour. */
void writeLibrary (int count);

struct Step
{
    juce::String name;
    double wallMilliseconds = 0.0;
    /** The message thread's own time, which a busy machine does not inflate. */
    double cpuMilliseconds = 0.0;
};

/** Opens a processor and its editor on the library and takes each step once
    through the editor's own controls: opening the editor and the browser,
    switching to "USER", typing a search character, toggling a star, loading
    a preset, SAVE, SAVE AS... (a new name for each run), SAVE again (of that
    new preset), DELETE (of it, so the library is the same size for the next
    run), closing the browser, the editor and the plug-in. Each of SAVE, SAVE
    AS and DELETE is so taken at least once right after another change made
    here (the costlier case). A step includes the editor's timer
    tick that follows it (which rebuilds the lists when they changed). The
    steps come back in that order, each timed by both clocks; each is also
    handed to onStep (when set) as soon as it is taken. */
std::vector<Step> takeSteps (int run, const std::function<void (const Step&)>& onStep = {});
} // namespace LargeLibrarySteps
