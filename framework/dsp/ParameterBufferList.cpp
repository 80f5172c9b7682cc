/*
 * Creates missing entries one at a time, so index 3 on an empty list leaves four.
 */
#include "ParameterBufferList.h"

void ParameterBufferList::ensureEntry (std::uint64_t index)
{
    while (entries.size() < index + 1)
        entries.push_back (std::make_unique<Entry>());
}
