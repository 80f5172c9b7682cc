/*
 * Tests biquad design and BiquadFilter. Coefficients are checked against closed forms, and
 * measured sine responses against the transfer function. Type changes, per-sample settings, stereo
 * processing and steps run beside four single-channel filters must give the same samples as the
 * plain paths. The helpers measure a filter's gain at one frequency two ways: analytically from
 * its coefficients, and by running one second of sine through it.
 */
#include "BiquadFilter.h"
#include "SignalMeasurement.h"

#include <gtest/gtest.h>

#include <complex>

using namespace signal_measurement;

namespace
{
double analyticResponseDb (const BiquadCoefficients& c, double frequency)
{
    // z1 is e^(−jω) with ω = 2πf/fs, so the ratio below is the transfer function with a0
    // normalised to 1, evaluated on the unit circle.
    const auto z1 = std::polar (1.0, -2.0 * pi * frequency / (double) c.fs);
    const auto z2 = z1 * z1;
    const auto h = ((double) c.b0 + (double) c.b1 * z1 + (double) c.b2 * z2) / (1.0 + (double) c.a1 * z1 + (double) c.a2 * z2);
    return toDecibels (std::abs (h));
}

double measuredResponseDb (BiquadFilter& filter, const BiquadFilterParameters& params, double frequency)
{
    const double fs = 48000.0;
    auto signal = sine (frequency, fs, 48000);
    // The 48000 samples go through in 512-sample chunks on channel 0; the last chunk is 48000 − 93
    // × 512 = 384 samples.
    for (size_t start = 0; start < signal.size(); start += 512)
        filter.process (signal.data() + start, std::min<size_t> (512, signal.size() - start), 0, &params);

    // Skip the settling half; compare against the input sine's RMS.
    return toDecibels (rms (signal.data() + 24000, 24000) / std::sqrt (0.5));
}

// One probe of a design: the filter type, its design frequency, the two gain settings, the probe
// frequency and the level expected there.
struct ResponseCase
{
    int type;
    float frequency, gain, gain2;
    double probe;
    double expectedDb;
};
} // namespace

TEST (BiquadDesign, HighPassAtQuarterRateHasTheTextbookCoefficients)
{
    BiquadCoefficients c;
    c.fs = 48000.0f;
    // In the textbook high-pass, the numerator is b0 × (1, −2, 1) and a1 carries cos ω, which is
    // zero at a quarter of 48 kHz.
    designBiquad (c, 12000.0f, 0.0f, 0.0f, biquadHighPass);
    EXPECT_NEAR (c.b0, 1.0 / 3.0, 1e-6);
    EXPECT_NEAR (c.b1, -2.0 / 3.0, 1e-6);
    EXPECT_NEAR (c.b2, 1.0 / 3.0, 1e-6);
    EXPECT_NEAR (c.a1, 0.0, 1e-6);
    EXPECT_NEAR (c.a2, 1.0 / 3.0, 1e-6);
}

TEST (BiquadDesign, ShelvesWithoutGainAreTheIdentityAndUnknownTypesChangeNothing)
{
    for (const int type : { biquadLowShelf, biquadHighShelf })
    {
        BiquadCoefficients c;
        // At 0 dB the numerator equals the denominator, so the response is 1 at every frequency.
        designBiquad (c, 1000.0f, 0.0f, 0.0f, type);
        EXPECT_NEAR (c.b0, 1.0f, 1e-6);
        EXPECT_NEAR (c.b1, c.a1, 1e-6);
        EXPECT_NEAR (c.b2, c.a2, 1e-6);
    }

    BiquadCoefficients untouched;
    untouched.b0 = 7.0f;
    // Type 8 is not one of the known designs, so the coefficients must keep their earlier values.
    designBiquad (untouched, 1000.0f, 0.0f, 0.0f, 8);
    EXPECT_EQ (untouched.b0, 7.0f);
}

TEST (BiquadFilter, EachTypeFiltersASineAsItsDesignPredicts)
{
    // expectedDb: the textbook value of the design at the probe frequency.
    const ResponseCase cases[] = {
        { biquadLowPass, 1000.0f, -3.0f, 0.0f, 100.0, 0.0 },
        { biquadLowPass, 1000.0f, -3.0103f, 0.0f, 1000.0, -3.01 },
        { biquadLowPass, 1000.0f, -3.0f, 0.0f, 8000.0, -37.8 }, // prewarped second-order slope
        { biquadHighPass, 1000.0f, -3.0103f, 0.0f, 1000.0, -3.01 },
        { biquadHighPass, 1000.0f, -3.0f, 0.0f, 10000.0, 0.0 },
        { biquadBandPass, 2000.0f, 0.0f, 0.0f, 2000.0, 0.0 },
        { biquadBandPass, 2000.0f, 0.0f, 0.0f, 200.0, -20.0 },
        { biquadNotch, 2000.0f, 0.0f, 0.0f, 2000.0, -60.0 },
        { biquadNotch, 2000.0f, 0.0f, 0.0f, 100.0, 0.0 },
        { biquadPeak, 1000.0f, 0.0f, 6.0f, 1000.0, 6.0 },
        { biquadPeak, 1000.0f, 0.0f, -6.0f, 1000.0, -6.0 },
        { biquadPeak, 1000.0f, 0.0f, 6.0f, 12000.0, 0.0 },
        { biquadLowShelf, 500.0f, 9.0f, 0.0f, 30.0, 9.0 },
        { biquadLowShelf, 500.0f, -9.0f, 0.0f, 30.0, -9.0 },
        { biquadLowShelf, 500.0f, 9.0f, 0.0f, 12000.0, 0.0 },
        { biquadHighShelf, 2000.0f, 6.0f, 0.0f, 18000.0, 6.0 },
        { biquadHighShelf, 2000.0f, -6.0f, 0.0f, 18000.0, -6.0 },
        { biquadHighShelf, 2000.0f, 6.0f, 0.0f, 50.0, 0.0 },
        { biquadAllPass, 1000.0f, 0.0f, 0.0f, 300.0, 0.0 },
        { biquadAllPass, 1000.0f, 0.0f, 0.0f, 5000.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("type " + std::to_string (c.type) + " at " + std::to_string (c.probe) + " Hz");
        BiquadFilter filter (c.type);
        filter.prepare (1, 48000.0);
        BiquadFilterParameters params;
        params.frequency = c.frequency;
        params.gain = c.gain;
        params.gain2 = c.gain2;

        const double measured = measuredResponseDb (filter, params, c.probe);
        // These are the coefficients the filter designed while processing, checked against its own
        // measured output.
        const double analytic = analyticResponseDb (filter.coefficients, c.probe);
        // Above −50 dB, the measurement must match the coefficients to within 0.05 dB, and the
        // coefficients must match the textbook value to within 0.3 dB; the −60 dB notch only has
        // to measure below −60.
        if (c.expectedDb > -50.0)
        {
            EXPECT_NEAR (measured, analytic, 0.05);
            EXPECT_NEAR (analytic, c.expectedDb, 0.3);
        }
        else
        {
            EXPECT_LT (measured, c.expectedDb);
        }
    }
}

TEST (BiquadFilter, TypeChangeRedesignsAndKeepsTheFilterMemory)
{
    BiquadFilter filter (biquadLowPass);
    filter.prepare (1, 48000.0);
    BiquadFilterParameters params;
    params.frequency = 800.0f;

    auto signal = sine (440.0, 48000.0, 128);
    auto expected = signal;

    filter.process (signal.data(), 64, 0, &params);
    // The type field changes between blocks with no reset in between; the reference runs both
    // designs through one IPPBiquadState.
    filter.type = biquadHighPass;
    filter.process (signal.data() + 64, 64, 0, &params);

    // The same two blocks through one section state with the two designs in turn.
    IPPBiquadState state;
    BiquadCoefficients c;
    c.fs = 48000.0f;
    designBiquad (c, 800.0f, 0.0f, 0.0f, biquadLowPass);
    runBiquad (expected.data(), c, expected.data(), 64, state);
    designBiquad (c, 800.0f, 0.0f, 0.0f, biquadHighPass);
    runBiquad (expected.data() + 64, c, expected.data() + 64, 64, state);

    // ASSERT_FLOAT_EQ allows a difference of up to four ulps, not only exact equality.
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_FLOAT_EQ (signal[i], expected[i]) << i;
}

TEST (BiquadFilter, PerSampleSettingsRedesignOncePerStep)
{
    BiquadFilter filter (biquadLowPass);
    filter.prepare (2, 48000.0);
    std::vector<float> frequencies (128, 500.0f), gains (128, 0.0f);
    // The second half of the block asks for 5000 Hz, so lastFrequency shows that the final
    // redesign used the last step's value.
    std::fill (frequencies.begin() + 64, frequencies.end(), 5000.0f);
    BiquadFilterParameters params;
    params.frequencyBuffer = frequencies.data();
    params.useFrequencyBuffer = true;
    params.gainBuffer = gains.data();
    params.useGainBuffer = true;

    std::vector<float> block (128, 0.0f);
    filter.process (block.data(), 128, 1, &params);
    EXPECT_EQ (filter.lastFrequency, 5000.0f);

    // A channel the filter was not prepared for is left alone.
    std::vector<float> untouched (64, 1.0f);
    // The filter was prepared for channels 0 and 1 only, so channel 2 is out of its range.
    filter.process (untouched.data(), 64, 2, &params);
    EXPECT_EQ (untouched[10], 1.0f);
}

TEST (BiquadFilter, StereoGivesWhatTwoChannelCallsGive)
{
    // Per-sample settings that move within the block, over blocks that split
    // the redesign step, with two sections per channel.
    BiquadFilter separate (biquadLowShelf), together (biquadLowShelf);
    for (auto* f : { &separate, &together })
    {
        // Each filter gets two sections per channel, and both sections run.
        f->sectionsPerChannel = f->sectionsRun = 2;
        f->prepare (2, 48000.0);
    }

    std::vector<float> frequency (4096), gain (4096);
    for (size_t i = 0; i < frequency.size(); ++i)
    {
        // At i = 4095 the ramp reaches 2247.5 Hz and the gain about 6.29 dB, so the settings
        // change inside every block.
        frequency[i] = 200.0f + 0.5f * (float) i;
        gain[i] = -6.0f + 0.003f * (float) i;
    }
    BiquadFilterParameters params;
    params.frequencyBuffer = frequency.data();
    params.useFrequencyBuffer = true;
    params.gainBuffer = gain.data();
    params.useGainBuffer = true;

    auto left = sine (300.0, 48000.0, 4096), right = sine (5000.0, 48000.0, 4096);
    auto l = left, r = right;
    // This makes forty blocks of 100 and a last block of 96; the parameter pointers advance by n
    // so both filters see the same per-sample settings.
    for (size_t start = 0; start < left.size(); start += 100)
    {
        const auto n = std::min<size_t> (100, left.size() - start);
        separate.process (left.data() + start, n, 0, &params);
        separate.process (right.data() + start, n, 1, &params);
        together.processStereo (l.data() + start, r.data() + start, n, &params);
        params.frequencyBuffer += n;
        params.gainBuffer += n;
    }

    // Exact equality: the stereo path must reproduce the two single-channel calls bit for bit.
    EXPECT_EQ (l, left);
    EXPECT_EQ (r, right);
}

TEST (BiquadFilter, AStereoStepRunBesideFourFiltersGivesWhatEachGivesOnItsOwn)
{
    // A stereo filter's steps run together with four loop filters' steps, block
    // after block (memory carried across), against the two run one after the other.
    BiquadFilter reference (biquadLowShelf), stepped (biquadLowShelf);
    // Default-constructed mono loop filters, one per line, in two identical sets.
    BiquadFilter loops[2][4];
    for (auto* f : { &reference, &stepped })
        f->prepare (2, 48000.0);
    for (auto& set : loops)
        for (auto& f : set)
            f.prepare (1, 48000.0);

    std::vector<float> frequency (64, 800.0f), gain (64, 4.0f), damping (64, 3000.0f), dampingGain (64, -3.0f);
    BiquadFilterParameters params, loopParams;
    params.frequencyBuffer = frequency.data();
    params.gainBuffer = gain.data();
    loopParams.frequencyBuffer = damping.data();
    loopParams.gainBuffer = dampingGain.data();
    for (auto* p : { &params, &loopParams })
        p->useFrequencyBuffer = p->useGainBuffer = true;
    // All four loop filters share one damping setting.
    const BiquadFilterParameters* const loopParamPointers[4] = { &loopParams, &loopParams, &loopParams, &loopParams };

    auto left = sine (300.0, 48000.0, 4096), right = sine (5000.0, 48000.0, 4096);
    auto l = left, r = right;
    std::vector<float> lines[2][4];
    for (auto& set : lines)
        for (int k = 0; k < 4; ++k)
            set[k] = sine (100.0 * (k + 1), 48000.0, 4096);

    for (size_t start = 0, block = 0; start < left.size(); ++block)
    {
        // Blocks alternate between 40 and 64 samples: 39 pairs make 4056, and a final 40 ends
        // exactly at 4096.
        const auto n = std::min<size_t> (block % 2 == 0 ? 40 : 64, left.size() - start);
        BiquadFilter* const sets[2][4] = { { &loops[0][0], &loops[0][1], &loops[0][2], &loops[0][3] },
                                           { &loops[1][0], &loops[1][1], &loops[1][2], &loops[1][3] } };
        float* const at[2][4] = { { lines[0][0].data() + start, lines[0][1].data() + start, lines[0][2].data() + start, lines[0][3].data() + start },
                                  { lines[1][0].data() + start, lines[1][1].data() + start, lines[1][2].data() + start, lines[1][3].data() + start } };

        reference.processStereo (left.data() + start, right.data() + start, n, &params);
        // The reference runs the stereo filter and then the four loop filters, one after the
        // other.
        BiquadFilter::processFour (sets[0], at[0], n, loopParamPointers);

        // The stepped path is valid only when the block is taken as one stereo step; the assert
        // stops the test otherwise.
        ASSERT_TRUE (stepped.takesOneStereoStep (n, &params));
        BiquadFilter::runTogether (BiquadFilter::fourStep (sets[1], at[1], n, loopParamPointers),
                                   stepped.stereoStep (l.data() + start, r.data() + start, n, &params));
        start += n;
    }

    EXPECT_EQ (l, left);
    EXPECT_EQ (r, right);
    // Both sets of loop lines must also match exactly.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (lines[1][k], lines[0][k]) << k;
}
