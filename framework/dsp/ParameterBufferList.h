#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/** The per-sample parameter blocks of the current processed block, by parameter
    index. Filled by ParameterList::renderBuffers and read by the kernel, both on
    the audio thread. Entries are created on first use (allocation during the
    first block only) and never removed. */
class ParameterBufferList
{
public:
    struct Entry
    {
        /** Borrowed from the parameter's smoother; null until first published. */
        float* buffer = nullptr;
    };

    ParameterBufferList() = default;
    virtual ~ParameterBufferList() = default;

    /** Appends empty entries until there are index + 1 of them. */
    void ensureEntry (std::uint64_t index);

    /** The block for a parameter index; null for a parameter that is not smoothed. */
    float* getBuffer (std::uint64_t index)
    {
        if (index >= entries.size())
            ensureEntry (index);
        return entries[index]->buffer;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    /** Samples rendered in the current block. */
    std::uint64_t blockLength = 0;
};
