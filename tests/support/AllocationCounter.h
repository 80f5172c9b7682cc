#pragma once

/** Counts the C++ allocations made on the current thread while it lives, and can make one of
    them throw std::bad_alloc instead. AllocationCounter.cpp replaces the global operator new:
    link it only into a test executable of its own. */
class AllocationCounter
{
public:
    /** failAt: the number of the allocation (0 for the first) that throws; negative for none. */
    explicit AllocationCounter (long failAt = -1);
    ~AllocationCounter();

    long count() const;

    /** True once the allocation numbered failAt has thrown. */
    bool hasFailed() const;
};
