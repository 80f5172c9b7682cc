/*
 * Replaces the global operator new and delete with malloc and free. Each allocation made on a
 * thread while an AllocationCounter is alive there is counted, and the chosen one throws
 * std::bad_alloc. The state is thread_local, so allocations on other threads are neither counted
 * nor failed.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local long allocations = 0;
thread_local long failingAllocation = -1;

void* allocate (std::size_t size)
{
    if (counting)
    {
        // The failing allocation is counted too, which is how hasFailed sees allocations pass
        // failingAllocation.
        if (allocations == failingAllocation)
        {
            ++allocations;
            throw std::bad_alloc();
        }

        ++allocations;
    }

    // malloc(0) may return null, so at least one byte is requested.
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
} // namespace

AllocationCounter::AllocationCounter (long failAt)
{
    allocations = 0;
    failingAllocation = failAt;
    counting = true;
}

AllocationCounter::~AllocationCounter()
{
    counting = false;
    failingAllocation = -1;
}

long AllocationCounter::count() const { return allocations; }

bool AllocationCounter::hasFailed() const { return failingAllocation >= 0 && allocations > failingAllocation; }

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
