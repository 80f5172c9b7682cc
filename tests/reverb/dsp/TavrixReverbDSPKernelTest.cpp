/*
 * Drives the reverb kernel through KernelHarness at 48 kHz and checks what it renders: the
 * defaults in the parameter buffers, finite and audible tails, the dry/wet extremes, pre-delay
 * timing, decay against the reverb time, cross-feed from one side to the other, freeze, and a
 * kernel that was never prepared. Each test builds a fresh harness and sets parameters with jump
 * or set before rendering. It then reads the output back from the same left and right vectors it
 * passed in, because render overwrites them. Levels are judged with rmsDb over sample windows, and
 * arrival times with firstNonZero.
 */
#include "KernelHarness.h"
#include "VectorOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using Index = TavrixReverbParameterList::Index;
// Every sample count below is at this rate: 48 samples make a millisecond, and 24000 make half a
// second.
constexpr double rate = 48000.0;

// Returns the index of the first sample at or after from whose magnitude exceeds 1e-7, or
// signal.size() when none does.
std::size_t firstNonZero (const std::vector<float>& signal, std::size_t from = 0)
{
    for (auto i = from; i < signal.size(); ++i)
        if (std::abs (signal[i]) > 1e-7f)
            return i;

    return signal.size();
}
} // namespace

TEST (TavrixReverbDSPKernel, ConstructionAppliesDefaults)
{
    KernelHarness harness;
    auto& kernel = *harness.kernel;
    // A zero-length block leaves the parameter buffers at zero length.
    kernel.process (0, 0, 0);
    EXPECT_EQ (kernel.parameterBuffers->blockLength, 0u);

    kernel.process (64, 0, 0); // no channels connected: renders the parameters only
    EXPECT_FLOAT_EQ (kernel.getBufferAt (Index::reverbTime, 0)[0], 3.2f);
    // The filter frequency buffer holds the note value of 400 Hz rather than hertz, while HF damp
    // holds plain hertz.
    EXPECT_NEAR (kernel.getBufferAt (Index::inputFilterFrequency, 0)[0], frequencyToNote (400.0f), 1e-4f);
    EXPECT_FLOAT_EQ (kernel.getBufferAt (Index::hfDamp, 0)[0], 9000.0f);
    EXPECT_FLOAT_EQ (kernel.getBufferAt (Index::freqShifterFrequency, 0)[0], -100.0f);
    EXPECT_TRUE (kernel.defaultsApplied);
}

TEST (TavrixReverbDSPKernel, SineInGivesFiniteReverbOut)
{
    // Half a second of sine at the default settings, then silence: after the
    // input stops, all that sounds is the reverb.
    KernelHarness harness;
    // 48000 samples are one second, and the two pitches keep the channels distinct.
    auto left = sine (48000, 440.0f, rate), right = sine (48000, 660.0f, rate);
    // Silence from sample 24000 on, so the window measured below, from 24000 to 36000 (0.5 s to
    // 0.75 s), holds only what the reverb keeps sounding.
    std::fill (left.begin() + 24000, left.end(), 0.0f);
    std::fill (right.begin() + 24000, right.end(), 0.0f);
    harness.render (left, right, 100);
    EXPECT_TRUE (allFinite (left) && allFinite (right));
    EXPECT_GT (rmsDb (left, 24000, 12000), -30.0f); // measured -16 dB
    EXPECT_GT (rmsDb (right, 24000, 12000), -30.0f); // measured -12 dB
    // After sine input at the default settings, the ducker meter reports a level above zero.
    EXPECT_GT (harness.kernel->outputValues[Index::duckerMeter][0], 0.0f);
}

TEST (TavrixReverbDSPKernel, DryWetExtremes)
{
    // 4800 samples, a tenth of a second.
    const auto input = sine (4800, 1000.0f, rate);

    KernelHarness dryOnly;
    // At dry/wet 0 the input passes through unchanged; every seventh sample is compared to within
    // 1e-5.
    dryOnly.jump (Index::effectDryWet, 0.0f);
    auto left = input, right = input;
    dryOnly.render (left, right, 64);

    for (std::size_t i = 0; i < input.size(); i += 7)
        ASSERT_NEAR (left[i], input[i], 1e-5f) << i;

    // Wet only: nothing of the impulse itself, then the reverb, from the
    // earliest time the lines allow.
    KernelHarness wetOnly;
    wetOnly.jump (Index::effectDryWet, 100.0f);
    auto pulse = impulse (4800, 10), silent = std::vector<float> (4800, 0.0f);
    wetOnly.render (pulse, silent, 64);
    // With no dry part, the impulse sample itself comes out as exactly zero.
    EXPECT_EQ (pulse[10], 0.0f);
    const auto arrival = firstNonZero (pulse);
    // 545 is the default 10 ms pre-delay at 48 samples per millisecond plus the 65 samples the
    // pre-delay test adds, 480 + 65. Size modulation stays at its default here, so this is only a
    // lower bound.
    EXPECT_GE (arrival, 10u + 545u);
    EXPECT_GT (rmsDb (pulse, arrival, pulse.size() - arrival), -75.0f); // measured -62 dB
}

TEST (TavrixReverbDSPKernel, PreDelayAddsItsTimePlusTheLineLatency)
{
    for (const float preDelayMs : { 10.0f, 50.0f, 125.0f, 200.0f })
    {
        KernelHarness harness;
        harness.jump (Index::effectDryWet, 100.0f);
        // Size modulation is off, so the arrival can be checked against one exact sample.
        harness.jump (Index::sizeModulationAmount, 0.0f);
        harness.jump (Index::preDelay, preDelayMs);
        auto left = impulse (16000, 0), right = std::vector<float> (16000, 0.0f);
        harness.render (left, right, 256);
        // The expected arrival is the pre-delay in samples plus 65. For 125 ms that is 125 × 48 =
        // 6000, so sample 6065. The longest case, 200 ms, lands at 9665, inside the 16000 samples
        // rendered.
        EXPECT_EQ (firstNonZero (left), (std::size_t) std::lround (preDelayMs * 48.0f) + 65u) << preDelayMs;
    }
}

TEST (TavrixReverbDSPKernel, ImpulseTailDecaysByReverbTime)
{
    KernelHarness harness;
    auto left = impulse ((std::size_t) (rate * 4.0), 0), right = std::vector<float> (left.size(), 0.0f);
    harness.render (left, right, 512);

    // Windows of 2400 samples, 50 ms each.
    const auto window = (std::size_t) (0.05 * rate);
    float peak = -200.0f;

    // The peak is the loudest window starting between 50 ms and 450 ms, the early part of the
    // tail.
    for (std::size_t start = window; start < (std::size_t) (0.5 * rate); start += window)
        peak = std::max (peak, rmsDb (left, start, window));

    // At one second the tail is still less than 40 dB below that peak.
    EXPECT_GT (rmsDb (left, (std::size_t) (1.0 * rate), window), peak - 40.0f);
    // At 3.2 s, the default reverb time, the tail has fallen more than 60 dB below the peak, the
    // usual measure of a reverb time.
    EXPECT_LT (rmsDb (left, (std::size_t) (3.2 * rate), window), peak - 60.0f);
    EXPECT_GT (rmsDb (right, (std::size_t) (0.3 * rate), window), -90.0f) << "the left impulse reaches the right side";
}

TEST (TavrixReverbDSPKernel, RightInputAloneReachesBothOutputs)
{
    KernelHarness harness;
    harness.jump (Index::effectDryWet, 100.0f);
    auto left = std::vector<float> (24000, 0.0f);
    auto right = sine (24000, 300.0f, rate);
    // Only the first tenth of a second on the right carries a tone; the windows below start where
    // it ends and run from 0.1 s to 0.3 s.
    std::fill (right.begin() + 4800, right.end(), 0.0f);
    harness.render (left, right, 64);
    EXPECT_GT (rmsDb (left, 4800, 9600), -50.0f);
    EXPECT_GT (rmsDb (right, 4800, 9600), -50.0f);
}

TEST (TavrixReverbDSPKernel, FreezeSustainsTheLowTail)
{
    // Half a second of a low tone, then freeze on or off, then three and a half seconds of silence.
    auto tailLevel = [] (float freeze)
    {
        KernelHarness harness;
        harness.jump (Index::effectDryWet, 100.0f);
        // A 0.5 s reverb time lets the unfrozen tail fall below -100 dB within the 3 s measured,
        // so only freeze can keep it above -40 dB.
        harness.jump (Index::reverbTime, 0.5f);
        harness.jump (Index::duckingThreshold, 0.0f);
        auto left = sine ((std::size_t) (rate * 0.5), 150.0f, rate), right = left;
        harness.render (left, right, 512);

        // Freeze is set after the tone has been rendered, so it acts on the tail already built up.
        harness.set (Index::freeze, freeze);
        auto tailLeft = std::vector<float> ((std::size_t) (rate * 3.5), 0.0f), tailRight = tailLeft;
        harness.render (tailLeft, tailRight, 512);
        EXPECT_TRUE (allFinite (tailLeft) && allFinite (tailRight));
        // The level is measured over the last half second of the 3.5 s of silence, from 3.0 s to
        // 3.5 s.
        return rmsDb (tailLeft, (std::size_t) (rate * 3.0), (std::size_t) (rate * 0.5));
    };

    EXPECT_LT (tailLevel (0.0f), -100.0f);
    EXPECT_GT (tailLevel (1.0f), -40.0f);
}

TEST (TavrixReverbDSPKernel, ProcessBeforePrepareLeavesTheBuffersAlone)
{
    // A bare kernel, never prepared through a harness.
    TavrixReverbDSPKernel kernel;
    auto left = sine (256, 440.0f, rate), right = left;
    const auto original = left;
    float* channels[] = { left.data(), right.data() };
    // The input and output buses point at the same arrays, so any write to the output would show
    // in left.
    kernel.inputBuses = { channels };
    kernel.outputBuses = { channels };
    kernel.process (256, 0, 0);
    // The audio stays exactly as given, yet the parameters are still rendered: the dry/wet buffer
    // ends the block at its default of 50.
    EXPECT_EQ (left, original);
    EXPECT_FLOAT_EQ (kernel.getBufferAt (Index::effectDryWet, 0)[255], 50.0f);
}
