#pragma once

#include "Parameter.h"
#include "ParameterBase.h"
#include "ParameterBufferList.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

/** A kernel's parameter entries, addressed by index (`byIndex`, owning, pre-sized
    by the product list) and in declaration order (`ordered`, the `Parameter`s
    only). Built on the message thread with its kernel; read-only afterwards. */
class ParameterList
{
public:
    ParameterList() = default;
    virtual ~ParameterList();

    ParameterList (const ParameterList&) = delete;
    ParameterList& operator= (const ParameterList&) = delete;

    /** The indices of the parameters acting inside the product's feedback loop. */
    virtual std::vector<std::int64_t> getIndexList() = 0;
    /** Indices that randomisation skips; none by default. */
    virtual std::vector<std::int64_t> getRandomiseExclusions() { return {}; }
    virtual bool isAvailable() { return true; }

    /** Creates a Parameter at by-index slot `index` (which must exist) and appends it to
        `ordered`. Throws std::invalid_argument for an ID containing ':' and
        std::out_of_range for an index outside the pre-sized slots or one already taken.
        Allocates: construction time only. */
    void addParameter (int index, const std::string& parameterID, const ParameterSpec& spec, float defaultValue);

    /** Stores a display-only entry at its index (not in `ordered`); takes ownership. */
    void addDisplayEntry (ParameterBase* entry);

    /** Audio thread, once per processed block before the kernel reads any parameter:
        renders every smoother for numSamples (at most 4096) samples and publishes the
        changed blocks in `out`. Allocates only when an entry is first published. */
    void renderBuffers (std::uint64_t numSamples, ParameterBufferList* out);

    /** The Parameter at an index, or null for an empty slot, a display-only entry or an index outside the list. */
    Parameter* getParameter (int index) const;

    /** The entry with this ID, or null. */
    ParameterBase* findByID (const std::string& parameterID) const;

    /** Smoothing length in samples: 0 until the processor prepares. */
    std::atomic<std::uint64_t> rampSamples { 0 };
    std::vector<ParameterBase*> byIndex;
    std::vector<Parameter*> ordered;
};
