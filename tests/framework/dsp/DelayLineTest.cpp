/*
 * Checks the delay parts against sample positions worked out by hand. DelayBuffer keeps a ring
 * behind a four-sample guard at its front, and the guard mirrors the ring's last four slots.
 * DelayReader reads the ring with cubic interpolation at a per-sample delay kept between 64
 * samples and the ring length less the block. DelayLine holds such buffers and delivers 65 samples
 * later than its read delay. impulseArrival, ramps and sines turn these rules into exact
 * positions, and the damped line's loop filters are checked by level.
 */
#include "DelayLine.h"
#include "DelayBuffer.h"
#include "DelayLineDamped.h"
#include "DelayReader.h"
#include "SignalMeasurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace signal_measurement;

namespace
{
/** Runs an impulse through a line at a fixed delay and returns where it comes out. */
size_t impulseArrival (DelayLine& line, float delayMs, size_t blockSize, size_t length = 4096)
{
    // The impulse is processed in place, so after the loop the vector holds the line's output.
    std::vector<float> signal (length, 0.0f);
    signal[0] = 1.0f;
    DelayLineParameters params;
    params.delayMs = delayMs;
    // The last block is cut to what remains, so block sizes that do not divide the length are
    // covered.
    for (size_t start = 0; start < length; start += blockSize)
        line.process (signal.data() + start, std::min (blockSize, length - start), 0, &params);

    // The arrival is the index of the largest magnitude; a tie keeps the earlier index.
    size_t peak = 0;
    for (size_t i = 1; i < length; ++i)
        if (std::abs (signal[i]) > std::abs (signal[peak]))
            peak = i;
    return peak;
}
} // namespace

TEST (DelayBuffer, RingLengthIsRoundedUpPlus64)
{
    // 44100 Hz for 400 ms is 17640 samples, plus 64 gives 17704; a zero delay and a 0.03 ms delay
    // both end at 68.
    EXPECT_EQ (DelayBuffer::ringLengthFor (44100.0f, 400.0f), 17704);
    EXPECT_EQ (DelayBuffer::ringLengthFor (48000.0f, 0.0f), 68);
    EXPECT_EQ (DelayBuffer::ringLengthFor (48000.0f, 0.03f), 68); // 1.44 samples -> 1 -> 4
}

TEST (DelayBuffer, WriteWrapsToTheRingStartAndRefreshesTheGuard)
{
    DelayBuffer buffer (48000.0f, 1.0f); // 48 samples -> 112
    ASSERT_EQ (buffer.length, 112);
    // Puts the write head ten slots before the ring's end; the ring runs from index 4 to length +
    // 3, behind the four guard slots.
    buffer.writePos = buffer.length + 4 - 10;

    std::vector<float> block (64);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (float) i + 1.0f;
    // The 64 values split into 10 up to index length + 3 and 54 from index 4, which leaves
    // writePos at 58; guard slots 0 to 3 must then equal the last four ring slots.
    buffer.write (block.data(), 64);

    EXPECT_EQ (buffer.writePos, 4 + 54);
    EXPECT_EQ (buffer.data[buffer.length + 3], 10.0f);
    EXPECT_EQ (buffer.data[4], 11.0f);
    EXPECT_EQ (buffer.data[4 + 53], 64.0f);
    for (int g = 0; g < 4; ++g)
        EXPECT_EQ (buffer.data[g], buffer.data[buffer.length + g]);
}

TEST (DelayLine, DelaysByTheRequestedTimePlus65Samples)
{
    struct Case
    {
        float delayMs;
        size_t blockSize;
        size_t expected;
    };
    // 10 ms at 48 kHz is 480 samples and arrives at 545; 40 ms is 1920 and arrives at 1985; a zero
    // delay is raised to the 64-sample minimum and arrives at 129. Block sizes from 1 to 4096 must
    // not move the arrival.
    const Case cases[] = {
        { 10.0f, 64, 545 },
        { 0.0f, 64, 129 },
        { 10.0f, 17, 545 },
        { 10.0f, 1, 545 },
        { 10.0f, 4096, 545 },
        { 40.0f, 512, 1985 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.delayMs) + " ms in blocks of " + std::to_string (c.blockSize));
        // A fresh line for each case, so no audio from an earlier case is left in the ring.
        DelayLine line (400.0f);
        line.prepare (1, 48000.0);
        EXPECT_EQ (impulseArrival (line, c.delayMs, c.blockSize), c.expected);
    }
}

TEST (DelayLine, CubicReadingInterpolatesFractionalDelays)
{
    DelayLine line (100.0f);
    line.prepare (1, 48000.0);

    // A ramp is reproduced exactly by 4-point interpolation: 64.5 samples falls halfway.
    std::vector<float> ramp (256);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i;
    // The delays are in seconds: a read delay of 64.5 samples, which the 65-sample latency makes
    // 129.5.
    std::vector<float> delays (64, 64.5f / 48000.0f), out (64);
    // Each block reads before it writes, so the last read, made before block 192 is written, gives
    // sample 192 + i less 129.5.
    for (size_t start = 0; start < ramp.size(); start += 64)
    {
        line.read (delays.data(), out.data(), 64, 0);
        line.write (ramp.data() + start, 64, 0);
    }
    for (size_t i = 0; i < 64; ++i)
        EXPECT_NEAR (out[i], (float) (192 + i) - 129.5f, 1e-3) << i;

    // A sine at fractional delays comes out shifted by exactly that much.
    for (const double fraction : { 0.25, 0.5, 0.8 })
    {
        DelayLine sineLine (100.0f);
        sineLine.prepare (1, 48000.0);
        const double delaySamples = 200.0 + fraction;
        auto input = sine (1000.0, 48000.0, 4096);
        // processSingle takes milliseconds, so the delay in samples is divided by 48 at 48 kHz.
        std::vector<float> delaysMs (4096, (float) (delaySamples / 48.0));
        auto output = input;
        sineLine.processSingle (output.data(), output.size(), delaysMs.data());

        const double total = delaySamples + 65.0;
        double worst = 0.0;
        // Skipping the first 1000 samples gets past the roughly 265 samples before the delayed
        // sine arrives; the rest is compared with the sine delayed by the read delay plus 65.
        for (size_t i = 1000; i < 4096; ++i)
            worst = std::max (worst, std::abs ((double) output[i] - std::sin (2.0 * pi * 1000.0 * ((double) i - total) / 48000.0)));
        EXPECT_LT (worst, 2e-3) << fraction;
    }
}

TEST (DelayLine, OverlongAndInvalidDelaysStayInsideTheRing)
{
    DelayLine line (10.0f); // 480 samples -> 544
    line.prepare (1, 48000.0);
    // The ring length is 480 samples plus 64, so 544.
    const int length = line.buffers[0]->length;

    // Clamped to length - n samples: the impulse comes out length - 64 + 65 samples late.
    EXPECT_EQ (impulseArrival (line, 1000.0f, 64, 2048), (size_t) (length - 64 + 65));

    // NaN delays are read as the 64-sample minimum, as the DelayReader test works out; here only
    // finite output is required.
    std::vector<float> delays (64, std::numeric_limits<float>::quiet_NaN()), out (64, 1.0f);
    line.read (delays.data(), out.data(), 64, 0);
    EXPECT_TRUE (allFinite (out.data(), out.size()));
}

TEST (DelayLine, FeedbackRecirculatesAndPrepareStartsSilent)
{
    DelayLine line (100.0f);
    line.prepare (1, 48000.0);
    std::vector<float> signal (4096, 0.0f);
    signal[0] = 1.0f;
    DelayLineParameters params;
    params.delayMs = 0.0f; // 129 samples per pass
    // Feedback of 0.5 halves the impulse on each pass: 1, 0.5 and 0.25 at samples 129, 258 and
    // 387.
    params.feedback = 0.5f;
    line.process (signal.data(), signal.size(), 0, &params);
    EXPECT_NEAR (signal[129], 1.0f, 1e-6);
    EXPECT_NEAR (signal[258], 0.5f, 1e-6);
    EXPECT_NEAR (signal[387], 0.25f, 1e-6);

    // The first run left energy circulating; preparing again must silence it, so the output is
    // exactly zero.
    line.prepare (1, 48000.0);
    std::vector<float> silence (512, 0.0f);
    params.feedback = 0.0f;
    line.process (silence.data(), silence.size(), 0, &params);
    EXPECT_EQ (rms (silence.data(), silence.size()), 0.0);

    // Reset clears the audio too.
    std::vector<float> loud (256, 1.0f);
    line.process (loud.data(), loud.size(), 0, &params);
    line.reset();
    std::vector<float> after (256, 0.0f);
    line.process (after.data(), after.size(), 0, &params);
    EXPECT_EQ (rms (after.data(), after.size()), 0.0);
}

TEST (DelayLineDamped, LoopFiltersDampHighFrequenciesByTheirMix)
{
    // Steady level of a sine through the four lines' loop filters at 3 kHz, in
    // blocks of 64 as the network runs them, at a mix (percent) of the filtered signal.
    const auto levelThroughLoopFilters = [] (double frequency, float mixPercent)
    {
        // owned holds the lines and lines points at them, because startLoopFilters and
        // finishLoopFilters take arrays of four raw pointers.
        std::vector<std::unique_ptr<DelayLineDamped>> owned;
        DelayLineDamped* lines[4];
        std::vector<float> signals[4];

        for (int k = 0; k < 4; ++k)
        {
            owned.push_back (std::make_unique<DelayLineDamped> (100.0f));
            owned.back()->prepare (1, 48000.0);
            lines[k] = owned.back().get();
            signals[k] = sine (frequency, 48000.0, 24000);
        }

        const std::vector<float> cutoff (64, 3000.0f), mix (64, mixPercent);

        // In each block, startLoopFilters returns the work that BiquadFilter::run carries out,
        // then finishLoopFilters blends the result into the blocks in place by the mix; the calls
        // keep the order start, run, finish.
        for (size_t start = 0; start < 24000; start += 64)
        {
            float* const blocks[4] = { signals[0].data() + start, signals[1].data() + start, signals[2].data() + start, signals[3].data() + start };
            const float* const inputs[4] = { blocks[0], blocks[1], blocks[2], blocks[3] };
            BiquadFilter::run (DelayLineDamped::startLoopFilters (lines, inputs, 64, cutoff.data()));
            DelayLineDamped::finishLoopFilters (lines, blocks, 64, mix.data());
        }

        // All four lines get the same sine, cutoff and mix, so their outputs must match bit for
        // bit.
        for (int k = 1; k < 4; ++k)
            EXPECT_EQ (signals[k], signals[0]) << "each line filters alike";

        // The level is taken over the last 4000 of 24000 samples, after the filters have settled.
        return toDecibels (rms (signals[0].data() + 20000, 4000));
    };

    const double lowDamped = levelThroughLoopFilters (1000.0, 100.0f);
    const double highDamped = levelThroughLoopFilters (12000.0, 100.0f);
    const double highHalfDamped = levelThroughLoopFilters (12000.0, 50.0f);
    const double highUndamped = levelThroughLoopFilters (12000.0, 0.0f);
    // At full mix 12 kHz sits more than 20 dB below 1 kHz; at half mix it is about 6 dB under the
    // unfiltered level, half the amplitude; and 1 kHz at full mix stays near the unfiltered level.
    EXPECT_GT (lowDamped, highDamped + 20.0);
    EXPECT_NEAR (highHalfDamped, highUndamped - 6.0, 1.0);
    EXPECT_NEAR (lowDamped, highUndamped, 1.0);
}

TEST (DelayReader, CubicTapsFollowEachSamplesOwnDelayAcrossTheWrap)
{
    // On a ramp the cubic interpolation is exact, so every output names the
    // position it read: per-sample delays (fractional, below the minimum, NaN,
    // overlong) and read positions on both sides of the ring start, for block
    // lengths with and without a remainder of four.
    DelayBuffer buffer (48000.0f, 10.0f);
    // Each slot holds its own index, so an exact cubic read returns the position it read from.
    for (int j = 0; j < buffer.capacity; ++j)
        buffer.data[j] = (float) j;

    const float rate = 48000.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // Read heads near the ring start, in the middle and near the end, so some taps wrap.
    for (const int startPos : { 70, 300, 500 })
    {
        for (const int n : { 61, 64 })
        {
            DelayReader reader (rate);
            reader.readPos = startPos;

            std::vector<float> delays ((size_t) n), out ((size_t) n);
            // Every ninth sample is NaN, some ask for a whole second (more than the ring holds),
            // and the rest spread from 64 to 463 samples with fractions from 0 to 0.92.
            for (int i = 0; i < n; ++i)
                delays[(size_t) i] = i % 9 == 4 ? nan : i % 11 == 7 ? 1.0f
                                                                    : (float) (64 + (i * 37) % 400) / rate + (float) (i % 5) * 0.23f / rate;

            reader.read (delays.data(), out.data(), buffer, n);

            for (int i = 0; i < n; ++i)
            {
                const float seconds = delays[(size_t) i];
                // Applies the reader's rules: NaN reads as 64 samples, shorter delays rise to 64
                // and longer ones fall to length - n. For example, start 300 and i = 0 give d =
                // 64, p = 172 and an expected value of 171.
                float d = std::isnan (seconds) ? 64.0f : std::max (seconds * rate, 64.0f);
                d = std::min (d, (float) (buffer.length - n));
                double p = (double) (startPos + i - 64) - std::floor (d);
                // Positions before the ring start at index 4 wrap forward by the ring length.
                if (p < 4.0)
                    p += buffer.length;
                // A fractional delay lowers the read position by its fraction, below the
                // whole-sample tap at p - 1.
                const double expected = p - 1.0 - (double) (d - std::floor (d));
                EXPECT_NEAR (out[(size_t) i], expected, 2e-3) << "start " << startPos << " n " << n << " i " << i;
            }
        }
    }
}
