/*
 * Checks the shared RandomGenerator. Seeding fixes the sequence to the listed values, and one
 * seed's run spans 0 to maximum. randomUnit reaches both 0 and 1 exactly. Concurrent next calls
 * from two threads each take a distinct step. The generator's state is global, so each test
 * reseeds before drawing.
 */
#include "RandomGenerator.h"
#include "VectorOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

TEST (RandomGenerator, FollowsTheClassicSequenceFromASeed)
{
    // The first values the classic C runtime gives after seeding with 1 and 42.
    const struct
    {
        std::uint32_t seed;
        std::vector<int> expected;
    } cases[] = {
        { 1u, { 41, 18467, 6334, 26500, 19169 } },
        { 42u, { 175, 400, 17869, 30056, 16083 } },
    };

    for (const auto& c : cases)
    {
        // Reseeding per case keeps the second case from continuing where the first left off.
        RandomGenerator::seed (c.seed);
        for (const int value : c.expected)
            EXPECT_EQ (RandomGenerator::next(), value) << "seed " << c.seed;
    }
}

TEST (RandomGenerator, SameSeedRepeatsAndRangeIsFullFifteenBits)
{
    RandomGenerator::seed (12345u);
    // Enough draws that both extremes of the range turn up in this seed's run.
    std::vector<int> first (200000);
    for (auto& v : first)
        v = RandomGenerator::next();

    RandomGenerator::seed (12345u);
    for (const int v : first)
        ASSERT_EQ (RandomGenerator::next(), v);

    EXPECT_EQ (*std::min_element (first.begin(), first.end()), 0);
    EXPECT_EQ (*std::max_element (first.begin(), first.end()), RandomGenerator::maximum);

    // The unit and range helpers reach both ends of their closed ranges.
    RandomGenerator::seed (12345u);
    // Starting each bound at the opposite end lets any drawn value move it.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200000; ++i)
    {
        const float u = randomUnit();
        lowest = std::min (lowest, u);
        highest = std::max (highest, u);
    }
    // Exact equality holds only if some draws map to exactly 0.0 and 1.0.
    EXPECT_EQ (lowest, 0.0f);
    EXPECT_EQ (highest, 1.0f);
}

TEST (RandomGenerator, ConcurrentDrawsNeverRepeatAStep)
{
    // Two threads drawing at once must each take a distinct step of the one
    // sequence: together they see exactly the values a single thread would.
    constexpr int perThread = 20000;
    // A single-threaded run from the same seed gives the reference set of 40000 values.
    RandomGenerator::seed (7u);
    std::vector<int> expected (2 * perThread);
    for (auto& v : expected)
        v = RandomGenerator::next();

    RandomGenerator::seed (7u);
    std::vector<int> drawn[2];
    // Both threads wait on go, so their draws overlap instead of one finishing before the other
    // starts.
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (auto& out : drawn)
        threads.emplace_back ([&out, &go]
                              {
                            out.reserve (perThread);
                            while (! go.load())
                              std::this_thread::yield();
                            for (int i = 0; i < perThread; ++i)
                              out.push_back (RandomGenerator::next()); });
    go = true;
    for (auto& t : threads)
        t.join();

    // The interleaving is unpredictable, so both sides are merged and sorted. Equal sorted vectors
    // mean no step was drawn twice or skipped.
    auto all = drawn[0];
    all.insert (all.end(), drawn[1].begin(), drawn[1].end());
    std::sort (all.begin(), all.end());
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (all, expected);
}
