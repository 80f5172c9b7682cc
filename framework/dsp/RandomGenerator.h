#pragma once

#include <cstdint>

/**
    The engine's pseudo-random source: the classic linear congruential sequence
    (state = state × 214013 + 2531011, result = bits 16-30 of the new state), so
    a seed gives the same numbers on every platform and results run 0..32767.

    One shared state, advanced with an atomic compare-and-swap: lock-free, no
    system call and no allocation, so the audio thread (the LFO's random shape)
    and the message thread (parameter randomisation) may draw at the same time.
    The C library's rand() is not used because it may take a lock.
*/
namespace RandomGenerator
{
/** The largest value next() returns. */
constexpr int maximum = 32767;

/** Restarts the sequence from `seed` (e.g. the current time). Any thread. */
void seed (std::uint32_t seed);

/** The next value in 0..maximum. Any thread, lock-free. */
int next();
} // namespace RandomGenerator
