/*
 * Keeps a kernel's parameter entries in index slots that own them, plus a declaration-order list
 * of the Parameters alone. Adding an entry checks its slot, and for a Parameter also its ID,
 * before storing it. Lookups go by index or by ID. renderBuffers walks the ordered list on the
 * audio thread and publishes each smoother block that changed.
 */
#include "ParameterList.h"

#include <stdexcept>

ParameterList::~ParameterList()
{
    // Only byIndex is walked because ordered holds the same Parameter pointers, so deleting
    // through both would free them twice; empty slots are null, and deleting null does nothing.
    for (auto* entry : byIndex)
        delete entry;
}

void ParameterList::addParameter (int index, const std::string& parameterID, const ParameterSpec& spec, float defaultValue)
{
    if (parameterID.find (':') != std::string::npos)
        throw std::invalid_argument ("parameter ID must not contain ':': " + parameterID);

    if (index < 0 || (std::size_t) index >= byIndex.size() || byIndex[(std::size_t) index] != nullptr)
        throw std::out_of_range ("no free parameter slot for " + parameterID);

    auto* parameter = new Parameter (index, parameterID, spec, defaultValue);
    byIndex[(std::size_t) index] = parameter;
    ordered.push_back (parameter);
}

void ParameterList::addDisplayEntry (ParameterBase* entry)
{
    // Ownership passed on the call, so the entry is deleted on every failure and the caller never
    // frees it.
    if (entry == nullptr || entry->index < 0 || (std::size_t) entry->index >= byIndex.size() || byIndex[(std::size_t) entry->index] != nullptr)
    {
        delete entry;
        throw std::out_of_range ("no free parameter slot for a display entry");
    }

    byIndex[(std::size_t) entry->index] = entry;
}

void ParameterList::renderBuffers (std::uint64_t numSamples, ParameterBufferList* out)
{
    out->blockLength = numSamples;

    for (auto* parameter : ordered)
    {
        // Parameters without smoothing have no smoother and publish nothing here.
        auto* smoother = parameter->runtimeValue->smoother.get();

        if (smoother == nullptr)
            continue;

        if (smoother->render (numSamples))
        {
            out->ensureEntry ((std::uint64_t) parameter->index);
            // The entry points at the smoother's own buffer rather than a copy, and is only
            // touched when render reports new content.
            out->entries[(std::size_t) parameter->index]->buffer = smoother->getBuffer();
        }
    }
}

Parameter* ParameterList::getParameter (int index) const
{
    if (index < 0 || (std::size_t) index >= byIndex.size())
        return nullptr;

    // dynamic_cast gives null for a display-only entry, so only real Parameters come back.
    return dynamic_cast<Parameter*> (byIndex[(std::size_t) index]);
}

ParameterBase* ParameterList::findByID (const std::string& parameterID) const
{
    for (auto* entry : byIndex)
        if (entry != nullptr && entry->parameterID == parameterID)
            return entry;

    return nullptr;
}
