#pragma once

/** Sets flush-to-zero and denormals-are-zero for the current thread while it
    lives and restores the previous mode afterwards. Put one around audio-thread
    processing so decaying tails do not fall into slow denormal arithmetic.
    On x86 it uses the MXCSR register; elsewhere it does nothing. No allocation. */
class ScopedDenormalFlush
{
public:
    ScopedDenormalFlush() noexcept;
    ~ScopedDenormalFlush() noexcept;

    ScopedDenormalFlush (const ScopedDenormalFlush&) = delete;
    ScopedDenormalFlush& operator= (const ScopedDenormalFlush&) = delete;

private:
    unsigned int previousMode = 0;
};
