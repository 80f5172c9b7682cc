#pragma once

class DSPKernel;
class PluginProcessor;

namespace juce
{
class AudioProcessor;
}

/** What a control needs from the processor to follow the DSP kernel's live
    values: the kernel's live-value array and modulation flag at a parameter
    index. The processor implements it by forwarding to its kernel; the
    controls reach it through the parameter state's processor.

    Both getters run on the message thread, are called again on every refresh
    (the kernel may rebuild its vectors) and return null when the index has no
    live value. The pointed-to values are written by the audio thread: read and
    write them only through the functions below. */
class LiveValueSource
{
public:
    virtual ~LiveValueSource() = default;

    /** The kernel's live values of the parameter at this index, or null. */
    virtual float* getLiveValues (int parameterIndex) = 0;
    /** The kernel's modulation flag of the parameter at this index, or null. */
    virtual bool* getModulationFlag (int parameterIndex) = 0;
};

/** The kernel's live values and modulation flag at an index, or null when the
    kernel is null, the index lies outside its vectors or the slot is empty.
    A processor that owns a kernel implements LiveValueSource with these. */
float* getKernelLiveValues (DSPKernel* kernel, int parameterIndex);
bool* getKernelModulationFlag (DSPKernel* kernel, int parameterIndex);

/** How a control reaches the live values of the processor it is attached to:
    through the processor's LiveValueSource, or through the kernel of the
    plug-in's PluginProcessor. Empty when the processor offers neither.
    A small value; the getters ask the processor again on every call. */
class LiveValueLink
{
public:
    LiveValueLink() = default;
    /** Links to the processor's live values. Message thread. */
    explicit LiveValueLink (juce::AudioProcessor& processor);

    explicit operator bool() const noexcept { return source != nullptr || kernelOwner != nullptr; }

    float* getLiveValues (int parameterIndex) const;
    bool* getModulationFlag (int parameterIndex) const;

private:
    LiveValueSource* source = nullptr;
    PluginProcessor* kernelOwner = nullptr;
};

/** Relaxed atomic access to values that the audio thread writes in place.
    Lock-free and allocation-free; a stale value only delays a repaint. */
float loadLiveValue (const float* value);
void storeLiveValue (float* value, float newValue);
bool loadModulationFlag (const bool* flag);
