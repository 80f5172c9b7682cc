/*
 * Runs Gain, DryWet, FrequencyShifter and Ducker over one 10000-sample block and compares each
 * result with the same processing fed in pieces. Gain and FrequencyShifter use separate instances
 * for the whole run and the split run, while DryWet reuses one mixer. Ducker is only checked for
 * finite, positive output.
 */
#include "DryWet.h"
#include "Ducker.h"
#include "FrequencyShifter.h"
#include "Gain.h"
#include "SignalMeasurement.h"

#include <gtest/gtest.h>

using namespace signal_measurement;

// Blocks longer than the 4096-sample work buffers run in pieces instead of
// writing past them, with the same result as a caller splitting the block.
TEST (LongBlocks, RunInPiecesWithTheSameResultAsSplitBlocks)
{
    constexpr size_t length = 10000;
    const auto input = sine (300.0, 48000.0, length);

    std::vector<float> gainsDb (length), mix (length);
    for (size_t i = 0; i < length; ++i)
    {
        // The gain ramps from -12 dB to just under +12 dB and the mix from 0 to just under 100, so
        // every piece sees different values.
        gainsDb[i] = -12.0f + 24.0f * (float) i / (float) length;
        mix[i] = 100.0f * (float) i / (float) length;
    }

    {
        Gain whole, split;
        auto a = input, b = input;
        GainParameters params;
        params.gainDbBuffer = gainsDb.data();
        params.useBuffer = true;
        whole.process (a.data(), length, &params);
        for (size_t start = 0; start < length; start += 64)
        {
            // Each piece gets the dB buffer advanced by its own start, keeping samples and gains
            // aligned as in the whole-block call.
            params.gainDbBuffer = gainsDb.data() + start;
            split.process (b.data() + start, std::min<size_t> (64, length - start), &params);
        }
        // EXPECT_EQ on the vectors demands bit-identical results, not merely close ones.
        EXPECT_EQ (a, b);
    }

    {
        TavrixDSP::DryWet mixer;
        std::vector<float> wet (length, 0.5f), out (length), expected (length);
        mixer.process (input.data(), wet.data(), out.data(), (int) length, mix.data());
        for (size_t start = 0; start < length; start += 64)
        {
            const auto n = (int) std::min<size_t> (64, length - start);
            mixer.process (input.data() + start, wet.data() + start, expected.data() + start, n, mix.data() + start);
        }
        EXPECT_EQ (out, expected);
    }

    {
        FrequencyShifter whole, split;
        whole.prepare (1, 48000.0);
        split.prepare (1, 48000.0);
        const float shift = 55.0f;
        auto a = input, b = input;
        whole.process (a.data(), length, 0, &shift);
        // The split run uses 4096-sample pieces, the work-buffer size, so 10000 becomes 4096, 4096
        // and 1808.
        for (size_t start = 0; start < length; start += 4096)
            split.process (b.data() + start, std::min<size_t> (4096, length - start), 0, &shift);
        EXPECT_EQ (a, b);
    }

    {
        Ducker ducker;
        ducker.prepare (1, 48000.0);
        std::vector<float> wet (length, 1.0f);
        ducker.duck (0, input.data(), wet.data(), (int) length, -20.0f, 10.0f, 100.0f, 30.0f);
        EXPECT_TRUE (allFinite (wet.data(), length));
        EXPECT_GT (wet[length - 1], 0.0f);
    }
}
