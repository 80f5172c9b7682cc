/*
 * Drives the reverb's feedback network directly rather than through the kernel. Network prepares
 * it, pins every line's per-sample delays and the shifter mix to constants, then feeds whole
 * signals through process in place, 64 samples at a time, with constant per-sample reverb time,
 * damping frequency and damping mix taken from its fields. Tests read the network's internal state
 * (feedback ramp, network inputs, line rings, pass stage) and judge responses by RMS level in dB
 * over windows given in seconds. The death test depends on the engine's contract checks being
 * compiled in.
 */
#include "../../framework/dsp/SignalMeasurement.h"
#include "CustomReverb.h"
#include "DspAssert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace signal_measurement;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 64;

/** A prepared network with fixed line lengths and per-block settings, as its owner drives it. */
struct Network
{
    explicit Network (int channels = 2, float roomScale = 1.0f)
    {
        reverb.prepare (channels, rate);
        // Each per-sample delay buffer gets 4096 equal entries, so the buffers must hold at least
        // that many. Because the lengths never move, no modulation reaches these tests. roomScale
        // scales every table delay: 0.072 gives the smallest room.
        for (size_t k = 0; k < 4; ++k)
        {
            auto& line = reverb.lines[k];
            line.delayMs = roomScale * TavrixDSP::feedbackLineDelaysMs[k];
            std::fill (line.delays.data, line.delays.data + 4096, line.delayMs);
            auto& early = reverb.earlyReflections->lines[k];
            std::fill (early.delays.data, early.delays.data + 4096, roomScale * TavrixDSP::earlyReflectionDelaysMs[k]);
        }
        // The shifter starts off at 0 Hz and 0 % mix, so the tests hear the plain loop unless they
        // call setShift.
        setShift (0.0f, 0.0f);
    }

    void setShift (float hz, float mixPercent)
    {
        reverb.shiftHz = hz;
        // shiftMix is per sample and in percent: 100 puts the shifted signal fully in the loop.
        std::fill (reverb.shiftMix.data, reverb.shiftMix.data + 4096, mixPercent);
    }

    /** Processes whole signals in blocks of 64; right may be empty for a mono network. */
    void run (std::vector<float>& left, std::vector<float>& right)
    {
        // These control buffers are rebuilt from the fields on every run call. A change to
        // reverbTime, dampingHz or dampingMix after construction therefore applies from the next
        // run. Each block reads only its first n entries.
        std::vector<float> time (blockSize, reverbTime), damping (blockSize, dampingHz), mix (blockSize, dampingMix);
        for (size_t start = 0; start < left.size(); start += blockSize)
        {
            // The last block may be short. A 100-sample signal runs as 64 then 36 samples, while
            // 0.5 s (24000 samples) splits into exactly 375 blocks.
            const auto n = (int) std::min<size_t> (blockSize, left.size() - start);
            // An empty right vector passes nullptr, which makes this a mono run. The output
            // overwrites the input vectors.
            reverb.process (left.data() + start, right.empty() ? nullptr : right.data() + start, n, time.data(), damping.data(), mix.data());
        }
    }

    /** Stereo impulse response of the given length in seconds. */
    std::pair<std::vector<float>, std::vector<float>> impulse (double seconds, float leftAmount = 1.0f, float rightAmount = 0.0f)
    {
        // The length is truncated to whole samples, so 0.5 s gives 24000 and 6.0 s gives 288000.
        std::vector<float> left ((size_t) (seconds * rate), 0.0f), right (left.size(), 0.0f);
        left[0] = leftAmount;
        right[0] = rightAmount;
        run (left, right);
        return { left, right };
    }

    TavrixDSP::CustomReverb reverb;
    float reverbTime = 3.2f, dampingHz = 9000.0f, dampingMix = 70.0f;
};

// Converts the window to samples and clamps only its end to the signal. For example, 0.1 to 0.2 s
// measures samples 4800 to 9599. fromSeconds must lie within the signal.
double levelDb (const std::vector<float>& x, double fromSeconds, double toSeconds)
{
    const auto from = (size_t) (fromSeconds * rate);
    const auto to = std::min (x.size(), (size_t) (toSeconds * rate));
    return toDecibels (rms (x.data() + from, to - from));
}
} // namespace

TEST (ReverbNetwork, FeedbackGainFollowsTheReverbTimeWithALinearRamp)
{
    Network net;
    net.reverb.updateFeedbackGain (3.2f, 64);
    // The factor 0.001 is −60 dB raised to 0.0861244/T. For T = 3.2 s this gives 0.5 ×
    // 0.001^0.02691 ≈ 0.4152, checked on the next line.
    const float target = 0.5f * std::pow (0.001f, 0.0861244f / 3.2f);
    EXPECT_NEAR (target, 0.4152f, 1e-4);
    EXPECT_NEAR (net.reverb.lastFeedbackGain, target, 1e-6);
    // The gain starts at zero before the first call and ramps linearly over the 64 samples. Sample
    // 32 is therefore halfway, at target × 0.5.
    EXPECT_NEAR (net.reverb.feedbackRamp.data[32], target * 0.5f, 1e-6);

    net.reverb.updateFeedbackGain (3.2f, 64);
    // With the time unchanged, the new ramp starts at the value the last one ended on.
    EXPECT_EQ (net.reverb.feedbackRamp.data[0], net.reverb.lastFeedbackGain);

    // A new time ramps from where the last block ended, in equal steps.
    const float before = net.reverb.lastFeedbackGain;
    net.reverb.updateFeedbackGain (1.0f, 64);
    const float* ramp = net.reverb.feedbackRamp.data;
    EXPECT_EQ (ramp[0], before);
    for (int i = 2; i < 64; ++i)
        EXPECT_NEAR (ramp[i] - ramp[i - 1], ramp[1] - ramp[0], 1e-7);
    EXPECT_NEAR (net.reverb.lastFeedbackGain, 0.5f * std::pow (0.001f, 0.0861244f / 1.0f), 1e-6);

    // Frozen ignores the time and settles at 0.5, the same ceiling the invalid-time checks below
    // allow.
    net.reverb.frozen = true;
    net.reverb.updateFeedbackGain (1.0f, 64);
    EXPECT_NEAR (net.reverb.lastFeedbackGain, 0.5f, 1e-6);

    // Times that make no sense silence the loop instead of growing or poisoning it.
    net.reverb.frozen = false;
    // Each bad time is applied twice, so the second ramp starts from whatever the first left. Both
    // must stay within 0 to 0.5.
    for (const float invalid : { 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        net.reverb.updateFeedbackGain (invalid, 64);
        net.reverb.updateFeedbackGain (invalid, 64);
        EXPECT_GE (net.reverb.lastFeedbackGain, 0.0f) << invalid;
        EXPECT_LE (net.reverb.lastFeedbackGain, 0.5f) << invalid;
    }
}

TEST (ReverbNetwork, WithoutTheEarlyStageAMonoInputFeedsBothNetworkInputs)
{
    // A one-channel network has no right input, so process receives nullptr for it.
    Network net (1);
    net.reverb.earlyReflectionsEnabled = false;
    std::vector<float> left (64, 0.0f), none;
    left[5] = 1.0f;
    net.run (left, none);
    EXPECT_EQ (net.reverb.networkIn[0].data[5], 1.0f);
    EXPECT_EQ (net.reverb.networkIn[1].data[5], 1.0f);
    // The output at sample 5 equals networkOutputGain. The input therefore reaches the output in
    // the same sample, before any line delay.
    EXPECT_NEAR (left[5], TavrixDSP::networkOutputGain, 1e-6); // the first pass: s0 after the output gain
}

TEST (ReverbNetwork, EachInputReachesBothOutputs)
{
    // The right input alone must reach the network too (through the difference path).
    struct Case
    {
        float left, right;
    };
    for (const auto& c : { Case { 1.0f, 0.0f }, Case { 0.0f, 1.0f } })
    {
        SCOPED_TRACE (c.right != 0.0f ? "right only" : "left only");
        Network net;
        // The windows from 0.05 to 1.0 s skip the first 2400 samples. What they measure is the
        // network's response, not the direct impulse.
        const auto [left, right] = net.impulse (1.0, c.left, c.right);
        EXPECT_GT (levelDb (left, 0.05, 1.0), -60.0);
        EXPECT_GT (levelDb (right, 0.05, 1.0), -60.0);
    }

    // Left and right impulses give different responses: the network stays stereo.
    Network a, b;
    const auto fromLeft = a.impulse (0.5, 1.0f, 0.0f);
    const auto fromRight = b.impulse (0.5, 0.0f, 1.0f);
    // Only the left outputs are compared. The summed absolute difference over 24000 samples must
    // exceed 1.0.
    double difference = 0.0;
    for (size_t i = 0; i < fromLeft.first.size(); ++i)
        difference += std::abs (fromLeft.first[i] - fromRight.first[i]);
    EXPECT_GT (difference, 1.0);
}

TEST (ReverbNetwork, TailDecaysByTheReverbTimeAndStaysFinite)
{
    struct Case
    {
        float reverbTime;
        float dampingMix;
    };
    // Damping mix 0 checks that the decay follows the time without the damping filter. The 3.2 s
    // case checks a longer time.
    for (const auto& c : { Case { 1.0f, 70.0f }, Case { 1.0f, 0.0f }, Case { 3.2f, 70.0f } })
    {
        SCOPED_TRACE (std::to_string (c.reverbTime) + " s, damping mix " + std::to_string (c.dampingMix));
        Network net;
        net.reverbTime = c.reverbTime;
        net.dampingMix = c.dampingMix;
        // The signal lasts one second past the reverb time, so the late window still fits inside
        // it.
        const auto [left, right] = net.impulse (c.reverbTime + 1.0);
        ASSERT_TRUE (allFinite (left.data(), left.size()));
        ASSERT_TRUE (allFinite (right.data(), right.size()));

        const double early = levelDb (left, 0.1, 0.2);
        EXPECT_GT (early, -70.0); // the RMS of a single impulse's dense tail
        // The reverb time is a 60 dB decay, which leaves 5 dB of margin. For 1.0 s, samples 1.1 to
        // 1.2 s must be 55 dB below samples 0.1 to 0.2 s.
        EXPECT_LT (levelDb (left, c.reverbTime + 0.1, c.reverbTime + 0.2), early - 55.0);
    }
}

TEST (ReverbNetwork, FreezeHoldsTheTail)
{
    Network frozen, free;
    frozen.reverb.frozen = true;
    frozen.dampingMix = 0.0f; // lossless loop: the tail must neither fade nor grow
    free.reverbTime = 1.0f;
    free.dampingMix = 0.0f;

    const auto held = frozen.impulse (6.0).first;
    const auto decayed = free.impulse (6.0).first;
    const double start = levelDb (held, 0.5, 1.0);
    EXPECT_NEAR (levelDb (held, 5.5, 6.0), start, 3.0);
    // At 60 dB per second, five seconds apart should fall by 300 dB. The 150 dB bound still cannot
    // be met by a loop that holds its level.
    EXPECT_LT (levelDb (decayed, 5.5, 6.0), levelDb (decayed, 0.5, 1.0) - 150.0);

    // With damping on, the low end still rings long after the damped tail would be gone.
    Network dampedFrozen;
    dampedFrozen.reverb.frozen = true;
    // dampingMix stays at its default of 70, so the damped frozen loop loses its highs. It must
    // still sit above −80 dB after 5.5 s.
    dampedFrozen.dampingHz = 2000.0f;
    const auto low = dampedFrozen.impulse (6.0).first;
    EXPECT_GT (levelDb (low, 5.5, 6.0), -80.0);
}

TEST (ReverbNetwork, LineWritesFlushTinyRunawayAndInvalidValues)
{
    Network net;
    std::vector<float> block = { 1.0e-16f, -1.0e-16f, 0.25f, 1.0e16f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f, 1.0e-15f };
    block.resize (64, 0.0f);
    auto& ring = *net.reverb.lines[2].line->buffers[0];
    // The write position before the call is where the block lands. The check reads the eight
    // samples from there.
    const int at = ring.writePos;
    net.reverb.writeLine (2, block.data(), 64);

    // Values of 1e-16, 1e-15 and 1e16, NaN and infinity are all written as 0. Only 0.25 and −0.5
    // pass unchanged.
    const float expected[] = { 0.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0.0f, -0.5f, 0.0f };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (ring.data[at + i], expected[i]) << i;

    // The shifter's memory stays clean, so the loop keeps working afterwards.
    auto [left, right] = net.impulse (0.5);
    EXPECT_TRUE (allFinite (left.data(), left.size()));
    EXPECT_GT (levelDb (left, 0.05, 0.5), -60.0);
}

TEST (ReverbNetwork, ShiftedLoopUnderLoudNoiseAndExtremeSettingsStaysBounded)
{
    // This case combines the smallest room with a shift of −100 Hz at full mix, freeze, no damping
    // and the longest time.
    Network net (2, 0.072f); // the smallest room
    net.setShift (-100.0f, 100.0f);
    net.reverb.frozen = true;
    net.reverbTime = 30.0f;
    net.dampingHz = 18000.0f;
    net.dampingMix = 0.0f;

    std::mt19937 random (7);
    // A fixed seed keeps the run repeatable. Samples reach ±8, about 18 dB above full scale.
    std::uniform_real_distribution<float> noise (-8.0f, 8.0f);
    std::vector<float> left ((size_t) (10.0 * rate)), right (left.size());
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = noise (random);
        right[i] = noise (random);
    }
    net.run (left, right);

    float peak = 0.0f;
    for (const float x : left)
        peak = std::max (peak, std::abs (x));
    EXPECT_TRUE (allFinite (left.data(), left.size()));
    EXPECT_TRUE (allFinite (right.data(), right.size()));
    EXPECT_LT (peak, 100.0f);

    // A NaN block from the host passes, and the network recovers within the early stage's ring.
    std::vector<float> bad (64, std::numeric_limits<float>::quiet_NaN()), badRight = bad;
    net.run (bad, badRight);
    // 1.5 s of silence separates the NaN block from the impulse whose output is checked.
    std::vector<float> quiet ((size_t) (1.5 * rate), 0.0f), quietRight (quiet.size(), 0.0f);
    net.run (quiet, quietRight);
    const auto after = net.impulse (0.5);
    EXPECT_TRUE (allFinite (after.first.data(), after.first.size()));
}

TEST (ReverbNetwork, UnpreparedNetworkGivesSilence)
{
    TavrixDSP::CustomReverb reverb;
    // The reverb is never prepared here: prepare is not called.
    std::vector<float> left (64, 1.0f), right (64, 1.0f), time (64, 3.2f), damping (64, 9000.0f), mix (64, 70.0f);
    reverb.process (left.data(), right.data(), 64, time.data(), damping.data(), mix.data());
    // Both RMS values are non-negative, so a sum of zero means every sample of both channels is
    // zero.
    EXPECT_EQ (rms (left.data(), 64) + rms (right.data(), 64), 0.0);
}

TEST (ReverbNetworkDeathTest, APassRunsBeginLoopFiltersAndEndInTurn)
{
    // The expected messages come from contract checks that exist only when TAVRIX_DSP_ASSERTIONS
    // is true. Without them, the build stops here rather than the death tests failing.
    static_assert (TAVRIX_DSP_ASSERTIONS, "the engine's tests run with its contracts checked");
    // The threadsafe style runs each death statement in a fresh process instead of a forked copy
    // of this one.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    Network net;
    auto& reverb = net.reverb;
    std::vector<float> left (blockSize), right (blockSize), damping (blockSize, net.dampingHz), mix (blockSize, net.dampingMix);
    const auto begin = [&]
    { reverb.beginPass (left.data(), right.data(), blockSize, net.reverbTime, damping.data()); };
    const auto end = [&]
    { reverb.endPass (left.data(), right.data(), blockSize, mix.data()); };

    begin();
    // Completes one legal pass: begin, one loop filter step, end. The stage is left at ended.
    BiquadFilter::run (reverb.loopFilterStep());
    end();

    // End requires the filtering stage and the loop filter step requires begun. A second end or a
    // filter step after end dies.
    EXPECT_DEATH (end(), "DSP contract broken: passStage == PassStage::filtering");
    EXPECT_DEATH (reverb.loopFilterStep(), "DSP contract broken: passStage == PassStage::begun");

    // EXPECT_DEATH runs its statement in a child process, so the parent stays begun for both
    // checks. End needs filtering and begin needs ended, so both calls die.
    begin();
    EXPECT_DEATH (end(), "DSP contract broken: passStage == PassStage::filtering");
    EXPECT_DEATH (begin(), "DSP contract broken: passStage == PassStage::ended");
}
