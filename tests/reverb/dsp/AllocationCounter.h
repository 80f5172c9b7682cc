#pragma once

/** Counts the C++ allocations made on the current thread while it lives.
    The test executable replaces the global operator new to make this work. */
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    long count() const;
};
