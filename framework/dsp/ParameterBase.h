#pragma once

#include <string>
#include <utility>

/** Root of every parameter-list entry. Owned by its ParameterList and deleted
    through the virtual destructor; read-only once the list is built. */
class ParameterBase
{
public:
    ParameterBase (int entryIndex, std::string identifier, int liveValueCount)
        : index (entryIndex), parameterID (std::move (identifier)), outputValueCount (liveValueCount)
    {
    }

    virtual ~ParameterBase() = default;

    ParameterBase (const ParameterBase&) = delete;
    ParameterBase& operator= (const ParameterBase&) = delete;

    /** Position of the entry in its list. */
    int index;
    /** The parameter ID, e.g. "ReverbTime"; never contains ':'. */
    std::string parameterID;
    /** Number of live values the kernel publishes for this entry. */
    int outputValueCount;
};
