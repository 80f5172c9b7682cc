/*
 * Checks FrequencyShifter. A sine must come out moved by the shift, with its image and the
 * original suppressed. A zero shift must equal the two all-pass sections run through runBiquad.
 * Each channel keeps its own phase and filter memory across calls. advance, advanceFour and
 * processFour are held to process and to per-channel calls by exact equality of the phase and of
 * later output.
 */
#include "FrequencyShifter.h"
#include "SignalMeasurement.h"

#include <gtest/gtest.h>

#include <limits>

using namespace signal_measurement;

namespace
{
// Prepares four channels and shifts channel 2 in blocks of 64, the last one shorter, passing a
// pointer to the single shift value.
std::vector<float> shifted (double inputHz, float shiftHz, double sampleRate, size_t length)
{
    FrequencyShifter shifter;
    shifter.prepare (4, sampleRate);
    auto signal = sine (inputHz, sampleRate, length);
    for (size_t start = 0; start < length; start += 64)
        shifter.process (signal.data() + start, std::min<size_t> (64, length - start), 2, &shiftHz);
    return signal;
}
} // namespace

TEST (FrequencyShifter, MovesASineByTheShiftFrequency)
{
    struct Case
    {
        double inputHz;
        float shiftHz;
    };
    const Case cases[] = { { 1000.0, 100.0f }, { 1000.0, -100.0f }, { 440.0, 37.0f }, { 5000.0, -450.0f } };

    const double fs = 44100.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.inputHz) + " Hz shifted by " + std::to_string (c.shiftHz));
        const auto out = shifted (c.inputHz, c.shiftHz, fs, 22050);
        const float* tail = out.data() + 4410; // past the all-pass settling
        // n counts the 17640 samples after the first tenth of a second.
        const size_t n = out.size() - 4410;

        // The whole sine moves: 1000 Hz shifted by -100 lands at 900 Hz, while the image at 1100
        // Hz and the 1000 Hz input must stay more than 30 dB down.
        const double target = c.inputHz + c.shiftHz;
        const double image = c.inputHz - c.shiftHz;
        // The peak is searched within 300 Hz of the target and must lie within 1 Hz of it, at a
        // level within 0.5 dB of the input's.
        EXPECT_NEAR (dominantFrequency (tail, n, fs, target - 300.0, target + 300.0, 1.0), target, 1.0);
        EXPECT_NEAR (toDecibels (amplitudeAt (tail, n, target, fs)), 0.0, 0.5);
        EXPECT_LT (toDecibels (amplitudeAt (tail, n, image, fs)), -30.0);
        EXPECT_LT (toDecibels (amplitudeAt (tail, n, c.inputHz, fs)), -30.0);
    }
}

TEST (FrequencyShifter, NoShiftAtPhaseZeroGivesTheInPhaseAllPass)
{
    FrequencyShifter shifter;
    shifter.prepare (1, 48000.0);
    auto signal = sine (700.0, 48000.0, 256);
    auto reference = signal;
    const float none = 0.0f;
    shifter.process (signal.data(), signal.size(), 0, &none);
    // A zero shift leaves the phase at its starting value of 0.
    EXPECT_EQ (shifter.phase[0], 0.0f);

    IPPBiquadState first, second;
    // The reference runs the same input through section 0 and then section 1, each with a fresh
    // state, and the shifter's zero-shift output must match it.
    const auto runSection = [&reference] (const BiquadCoefficients& c, IPPBiquadState& state)
    { runBiquad (reference.data(), c, reference.data(), (int) reference.size(), state); };
    runSection (shifter.sectionCoefficients (0), first);
    runSection (shifter.sectionCoefficients (1), second);

    for (size_t i = 0; i < signal.size(); ++i)
        ASSERT_NEAR (signal[i], reference[i], 1e-6) << i;
}

TEST (FrequencyShifter, PhaseAndMemoryContinueAcrossCallsPerChannel)
{
    FrequencyShifter whole, halves;
    whole.prepare (4, 48000.0);
    halves.prepare (4, 48000.0);
    const float shift = 123.0f;

    auto a = sine (900.0, 48000.0, 64);
    auto b = a;
    // Channel 3 processed in one call of 64 or in two calls of 32 must agree, so both phase and
    // memory carry across calls.
    whole.process (a.data(), 64, 3, &shift);
    halves.process (b.data(), 32, 3, &shift);
    halves.process (b.data() + 32, 32, 3, &shift);
    for (size_t i = 0; i < 64; ++i)
        ASSERT_NEAR (a[i], b[i], 1e-5) << i;

    // Only channel 3 ran, so channel 0 keeps phase 0; channel 3 advanced 64 × 123 / 48000, about
    // 0.164 of a cycle.
    EXPECT_EQ (whole.phase[0], 0.0f);
    EXPECT_NEAR (whole.phase[3], 64.0 * 123.0 / 48000.0, 1e-6);

    // A negative shift keeps the phase in (-1, 0]; a NaN shift leaves a usable phase.
    const float down = -30000.0f;
    whole.process (a.data(), 64, 1, &down);
    EXPECT_LE (whole.phase[1], 0.0f);
    EXPECT_GT (whole.phase[1], -1.0f);
    const float invalid = std::numeric_limits<float>::quiet_NaN();
    whole.process (a.data(), 64, 0, &invalid);
    EXPECT_TRUE (std::isfinite (whole.phase[0]));
}

TEST (FrequencyShifter, AdvanceKeepsTheSameStateAsProcess)
{
    FrequencyShifter processed, advanced;
    processed.prepare (4, 48000.0);
    advanced.prepare (4, 48000.0);
    const float shift = -77.0f;

    auto input = sine (1300.0, 48000.0, 192);
    auto discarded = input;
    // process writes into discarded, and advance takes the same 128 samples; afterwards the phase
    // must match bit for bit.
    processed.process (discarded.data(), 128, 1, &shift);
    advanced.advance (input.data(), 128, 1, &shift);
    EXPECT_EQ (processed.phase[1], advanced.phase[1]);

    auto a = std::vector<float> (input.begin() + 128, input.end());
    auto b = a;
    // Exact equality of the next 64 outputs shows that the filter memory matched as well as the
    // phase.
    processed.process (a.data(), 64, 1, &shift);
    advanced.process (b.data(), 64, 1, &shift);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ (a[i], b[i]) << i;
}

TEST (FrequencyShifter, AdvanceFourMatchesFourAdvances)
{
    // Side by side, the four channels keep exactly the phase and memory that
    // four separate calls leave, so that the output after a later process matches.
    FrequencyShifter one, four;
    one.prepare (4, 48000.0);
    four.prepare (4, 48000.0);
    const float shift = 123.0f;
    std::vector<float> inputs[4];
    for (int ch = 0; ch < 4; ++ch)
        inputs[ch] = sine (300.0f + 700.0f * (float) ch, 48000.0, 64 + 37);

    // Two rounds of 64 and then 37 samples, each from the start of the inputs, cover an even
    // length and an odd one.
    for (const int n : { 64, 37 })
    {
        for (int ch = 0; ch < 4; ++ch)
            one.advance (inputs[ch].data(), (std::uint64_t) n, (std::uint64_t) ch, &shift);
        four.advanceFour ({ inputs[0].data(), inputs[1].data(), inputs[2].data(), inputs[3].data() }, n, &shift);
    }

    for (int ch = 0; ch < 4; ++ch)
    {
        // The phase must match exactly, and a later process on each channel must give the same
        // output, which also tests the filter memory.
        EXPECT_EQ (one.phase[ch], four.phase[ch]) << ch;
        auto a = inputs[ch], b = inputs[ch];
        one.process (a.data(), 64, (std::uint64_t) ch, &shift);
        four.process (b.data(), 64, (std::uint64_t) ch, &shift);
        EXPECT_EQ (a, b) << ch;
    }
}

TEST (FrequencyShifter, ProcessFourMatchesFourProcessCalls)
{
    FrequencyShifter one, four;
    one.prepare (4, 48000.0);
    four.prepare (4, 48000.0);
    const float shift = -250.0f;
    std::vector<float> a[4], b[4];
    for (int ch = 0; ch < 4; ++ch)
        a[ch] = b[ch] = sine (200.0f + 900.0f * (float) ch, 48000.0, 64 + 37);

    // Channel 2 a few samples ahead of the others: its phase is its own.
    for (auto* shifter : { &one, &four })
    {
        // Both shifters first run channel 2 for ten samples on its own, so processFour must use
        // each channel's own phase rather than a shared one.
        auto ahead = sine (700.0, 48000.0, 10);
        shifter->process (ahead.data(), 10, 2, &shift);
    }

    // Blocks of 64 and then 37 at offsets 0 and 64 cover all 101 samples.
    for (const int start : { 0, 64 })
    {
        const int n = start == 0 ? 64 : 37;
        for (int ch = 0; ch < 4; ++ch)
            one.process (a[ch].data() + start, (std::uint64_t) n, (std::uint64_t) ch, &shift);
        four.processFour ({ b[0].data() + start, b[1].data() + start, b[2].data() + start, b[3].data() + start }, n, &shift);
    }

    for (int ch = 0; ch < 4; ++ch)
    {
        EXPECT_EQ (a[ch], b[ch]) << ch;
        EXPECT_EQ (one.phase[ch], four.phase[ch]) << ch;
    }
}
