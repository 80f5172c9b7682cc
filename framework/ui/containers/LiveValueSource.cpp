/*
 * Locates the DSP kernel's per-parameter live values and modulation flags for UI controls, and
 * reads or writes them atomically. LiveValueLink asks a processor that implements LiveValueSource
 * first and otherwise falls back to the kernel of a PluginProcessor. The getKernel functions do
 * the bounds-checked slot lookup used on the kernel path.
 */
#include "containers/LiveValueSource.h"

#include "DSPKernel.h"
#include "PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
template <typename T>
T* slotAt (const std::vector<T*>& slots, int index)
{
    // A negative index, an index past the end or a slot that holds null all give null, so index 3
    // of a two-slot vector returns null.
    return (index >= 0 && (size_t) index < slots.size()) ? slots[(size_t) index] : nullptr;
}
} // namespace

float* getKernelLiveValues (DSPKernel* kernel, int parameterIndex)
{
    return kernel != nullptr ? slotAt (kernel->outputValues, parameterIndex) : nullptr;
}

bool* getKernelModulationFlag (DSPKernel* kernel, int parameterIndex)
{
    return kernel != nullptr ? slotAt (kernel->modulationFlags, parameterIndex) : nullptr;
}

LiveValueLink::LiveValueLink (juce::AudioProcessor& processor)
    : source (dynamic_cast<LiveValueSource*> (&processor))
{
    // The PluginProcessor cast is tried only when the processor offers no LiveValueSource, so at
    // most one of the two pointers is ever set.
    if (source == nullptr)
        kernelOwner = dynamic_cast<PluginProcessor*> (&processor);
}

float* LiveValueLink::getLiveValues (int parameterIndex) const
{
    if (source != nullptr)
        return source->getLiveValues (parameterIndex);

    return kernelOwner != nullptr ? getKernelLiveValues (kernelOwner->getKernel(), parameterIndex) : nullptr;
}

bool* LiveValueLink::getModulationFlag (int parameterIndex) const
{
    if (source != nullptr)
        return source->getModulationFlag (parameterIndex);

    return kernelOwner != nullptr ? getKernelModulationFlag (kernelOwner->getKernel(), parameterIndex) : nullptr;
}

// The kernel publishes plain floats and bools; the compiler's atomic builtins
// give relaxed loads and stores on them without changing their type.
float loadLiveValue (const float* value)
{
    float result;
    __atomic_load (value, &result, __ATOMIC_RELAXED);
    return result;
}

void storeLiveValue (float* value, float newValue)
{
    __atomic_store (value, &newValue, __ATOMIC_RELAXED);
}

bool loadModulationFlag (const bool* flag)
{
    bool result;
    __atomic_load (flag, &result, __ATOMIC_RELAXED);
    return result;
}
