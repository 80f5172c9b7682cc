#include "ReverbProcessorFixture.h"
#include "ReverbTail.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Seconds from an impulse until the output stays ReverbTail::silenceDecibels below its peak,
    rendered through the whole processor for at most maxSeconds. */
double measureTail (ReverbProcessor& processor, double maxSeconds)
{
    processor.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // Silence first, so that the parameters' ramps have ended before the impulse.
    for (int i = 0; i < 20; ++i)
    {
        buffer.clear();
        processor.processBlock (buffer, midi);
    }

    // Only the wet signal is measured: the dry impulse would set the peak.
    std::vector<float> output;
    const auto blocks = (int) std::ceil (maxSeconds * sampleRate / blockSize);

    for (int block = 0; block < blocks; ++block)
    {
        buffer.clear();
        if (block == 0)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, 0, 1.0f);

        processor.processBlock (buffer, midi);

        for (int i = 0; i < blockSize; ++i)
            output.push_back (std::max (std::abs (buffer.getSample (0, i)), std::abs (buffer.getSample (1, i))));
    }

    float peak = 0.0f;
    for (auto sample : output)
        peak = std::max (peak, sample);

    const auto threshold = peak * std::pow (10.0f, (float) -ReverbTail::silenceDecibels / 20.0f);
    size_t last = 0;
    for (size_t i = 0; i < output.size(); ++i)
        if (output[i] > threshold)
            last = i;

    return (double) (last + 1) / sampleRate;
}
} // namespace

TEST_F (ReverbProcessorFixture, TailCoversTheMeasuredDecayAndGrowsWithTheReverbTime)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> settings;
        /** How far above the measured tail the answer may lie: the network's own bound is close;
            the input filter's and the shifter's allow for their worst case. */
        double slack = 2.0;
    };

    // Fully wet, without ducking, so that the output is the tail alone.
    const std::vector<std::pair<const char*, float>> wet { { "EffectDryWet", 100.0f }, { "DuckingThreshold", 0.0f } };

    for (const auto& c : { Case { "defaults", {} },
                           Case { "short small room", { { "ReverbTime", 0.4f }, { "RoomSize", 0.0f }, { "PreDelay", 0.0f } } },
                           Case { "long large room", { { "ReverbTime", 6.0f }, { "RoomSize", 100.0f }, { "PreDelay", 200.0f } } },
                           Case { "bright, unmodulated", { { "ReverbTime", 2.0f }, { "HFDamp", 18000.0f }, { "SizeModulationAmount", 0.0f } } },
                           Case { "resonant input high-pass", { { "ReverbTime", 1.0f }, { "InputFilterType", 1.0f }, { "InputFilterFrequency", 40.0f }, { "InputFilterGain", 24.0f } }, 4.0 },
                           Case { "shifter mixed in", { { "ReverbTime", 0.5f }, { "FreqShifterDryWet", 60.0f }, { "FreqShifterFrequency", 30.0f } }, 4.0 } })
    {
        ReverbProcessor processor;
        for (const auto& [id, value] : wet)
            setPlain (processor, id, value);
        for (const auto& [id, value] : c.settings)
            setPlain (processor, id, value);

        const auto tail = processor.getTailLengthSeconds();
        ASSERT_TRUE (std::isfinite (tail)) << c.name;
        const auto measured = measureTail (processor, tail + 2.0);

        EXPECT_GE (tail, measured) << c.name;
        EXPECT_LT (tail, measured * c.slack + 0.5) << c.name;
    }

    ReverbProcessor processor;
    double previous = 0.0;

    for (const auto reverbTime : { 0.2f, 1.0f, 3.2f, 10.0f, 30.0f })
    {
        setPlain (processor, "ReverbTime", reverbTime);
        const auto tail = processor.getTailLengthSeconds();
        EXPECT_GT (tail, previous) << reverbTime;
        EXPECT_GT (tail, reverbTime) << reverbTime; // 96 dB take longer than the 60 dB of the reverb time
        previous = tail;
    }
}

TEST_F (ReverbProcessorFixture, TailIsInfiniteWhileFrozenOrWhileTheShifterHoldsTheLoop)
{
    ReverbProcessor processor;
    const auto finite = processor.getTailLengthSeconds();
    EXPECT_TRUE (std::isfinite (finite));

    setPlain (processor, "Freeze", 1.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), std::numeric_limits<double>::infinity());

    setPlain (processor, "Freeze", 0.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), finite);

    // At full shifter mix the saturation's drive outweighs the loss of a long reverb time.
    setPlain (processor, "FreqShifterDryWet", 100.0f);
    setPlain (processor, "ReverbTime", 30.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), std::numeric_limits<double>::infinity());
}
