/*
 * Advances one shared linear congruential state with a compare-and-swap loop and returns 15 bits
 * of each new state.
 */
#include "RandomGenerator.h"

#include <atomic>

namespace RandomGenerator
{
namespace
{
    std::atomic<std::uint32_t> state { 1u };

    constexpr std::uint32_t advance (std::uint32_t s) { return s * 214013u + 2531011u; }
} // namespace

void seed (std::uint32_t newSeed) { state.store (newSeed, std::memory_order_relaxed); }

int next()
{
    auto current = state.load (std::memory_order_relaxed);
    auto following = advance (current);

    // On failure current is reloaded with the state another thread stored, so each caller advances
    // from a distinct state.
    while (! state.compare_exchange_weak (current, following, std::memory_order_relaxed))
        following = advance (current);

    return (int) ((following >> 16) & 0x7fffu);
}
} // namespace RandomGenerator
