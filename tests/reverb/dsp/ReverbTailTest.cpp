#include "ReverbTail.h"
#include "KernelHarness.h"
#include "TavrixReverbParameterList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace
{
using Index = TavrixReverbParameterList::Index;

constexpr double sampleRate = 48000.0;
constexpr std::size_t blockSize = 512;

/** A kernel set to the given values (the defaults elsewhere) and the tail's settings for them,
    as the processor hands them over. */
struct TailCase
{
    explicit TailCase (const std::map<int, float>& values)
    {
        for (const auto& [index, value] : values)
            harness.jump (index, value);

        settings = ReverbTail::settingsFor ([&] (int index)
                                            {
                                                const auto found = values.find (index);
                                                return found != values.end() ? found->second : list.getParameter (index)->defaultValue; });
    }

    /** Seconds from an impulse until the output stays ReverbTail::silenceDecibels below its peak,
        rendered for at most maxSeconds. */
    double measure (double maxSeconds)
    {
        std::vector<float> left ((std::size_t) std::ceil (maxSeconds * sampleRate), 0.0f), right (left.size(), 0.0f);
        left[0] = right[0] = 1.0f;
        harness.render (left, right, blockSize);

        // Only the wet signal is measured: the dry impulse would set the peak.
        float peak = 0.0f;
        for (std::size_t i = 0; i < left.size(); ++i)
            peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });

        const auto threshold = peak * std::pow (10.0f, (float) -ReverbTail::silenceDecibels / 20.0f);
        std::size_t last = 0;
        for (std::size_t i = 0; i < left.size(); ++i)
            if (std::abs (left[i]) > threshold || std::abs (right[i]) > threshold)
                last = i;

        return (double) (last + 1) / sampleRate;
    }

    TavrixReverbParameterList list;
    KernelHarness harness { sampleRate };
    ReverbTail::Settings settings;
};
} // namespace

TEST (ReverbTail, CoversTheMeasuredDecayAndGrowsWithTheReverbTime)
{
    struct Case
    {
        const char* name;
        std::map<int, float> values;
        /** How far above the measured tail the answer may lie: the network's own bound is close;
            the input filter's and the shifter's allow for their worst case. */
        double slack = 2.0;
    };

    for (const auto& c : { Case { "defaults", {} },
                           Case { "short small room", { { Index::reverbTime, 0.4f }, { Index::roomSize, 0.0f }, { Index::preDelay, 0.0f } } },
                           Case { "long large room", { { Index::reverbTime, 6.0f }, { Index::roomSize, 100.0f }, { Index::preDelay, 200.0f } } },
                           Case { "bright, unmodulated", { { Index::reverbTime, 2.0f }, { Index::hfDamp, 18000.0f }, { Index::sizeModulationAmount, 0.0f } } },
                           Case { "resonant input high-pass", { { Index::reverbTime, 1.0f }, { Index::inputFilterType, 1.0f }, { Index::inputFilterFrequency, 40.0f }, { Index::inputFilterGain, 24.0f } }, 4.0 },
                           Case { "shifter mixed in", { { Index::reverbTime, 0.5f }, { Index::freqShifterDryWet, 60.0f }, { Index::freqShifterFrequency, 30.0f } }, 4.0 } })
    {
        // Fully wet, without ducking, so that the output is the tail alone.
        auto values = c.values;
        values[Index::effectDryWet] = 100.0f;
        values[Index::duckingThreshold] = 0.0f;
        TailCase tailCase (values);

        const auto tail = ReverbTail::seconds (tailCase.settings);
        ASSERT_TRUE (std::isfinite (tail)) << c.name;
        const auto measured = tailCase.measure (tail + 2.0);

        EXPECT_GE (tail, measured) << c.name;
        EXPECT_LT (tail, measured * c.slack + 0.5) << c.name;
    }

    ReverbTail::Settings settings;
    double previous = 0.0;

    for (const auto reverbTime : { 0.2, 1.0, 3.2, 10.0, 30.0 })
    {
        settings.reverbTimeSeconds = reverbTime;
        const auto tail = ReverbTail::seconds (settings);
        EXPECT_GT (tail, previous) << reverbTime;
        EXPECT_GT (tail, reverbTime) << reverbTime; // 96 dB take longer than the 60 dB of the reverb time
        previous = tail;
    }
}

TEST (ReverbTail, IsInfiniteWhileFrozenOrWhileTheShifterHoldsTheLoop)
{
    ReverbTail::Settings settings;
    settings.reverbTimeSeconds = 30.0;
    EXPECT_TRUE (std::isfinite (ReverbTail::seconds (settings)));

    settings.frozen = true;
    EXPECT_EQ (ReverbTail::seconds (settings), std::numeric_limits<double>::infinity());

    // At full shifter mix the saturation's drive outweighs the loss of a long reverb time.
    settings.frozen = false;
    settings.shifterMixPercent = 100.0;
    EXPECT_EQ (ReverbTail::seconds (settings), std::numeric_limits<double>::infinity());
}
