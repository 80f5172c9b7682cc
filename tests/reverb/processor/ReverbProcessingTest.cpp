/*
 * Checks that the processor renders an impulse in both mono and stereo layouts with output that is
 * finite and not silent. Each layout gets a fresh processor, prepared at 44.1 kHz with a block
 * size equal to the rendered block size.
 */
#include "ReverbProcessorFixture.h"

#include <cmath>

namespace
{
/** Renders an impulse followed by silence; returns the output's peak, or NaN when any sample is not finite. */
float renderImpulse (ReverbProcessor& processor, int channels, int blockSize, int numBlocks)
{
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    float peak = 0.0f;

    for (int block = 0; block < numBlocks; ++block)
    {
        buffer.clear();

        if (block == 0)
            for (int ch = 0; ch < channels; ++ch)
                buffer.setSample (ch, 0, 1.0f);

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = buffer.getSample (ch, i);
                if (! std::isfinite (sample))
                    return std::nanf ("");
                peak = std::max (peak, std::abs (sample));
            }
    }

    return peak;
}
} // namespace

TEST_F (ReverbProcessorFixture, ProcessesMonoAndStereoLayouts)
{
    for (const auto& set : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
    {
        ReverbProcessor processor;
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        ASSERT_TRUE (processor.setBusesLayout (layout));

        processor.prepareToPlay (44100.0, 8192);
        // The kernel's channel count follows the layout: 1 for mono, 2 for stereo.
        EXPECT_EQ (processor.getKernel()->channelCount, set.size());

        // 4 blocks of 8192 samples, 32768 in all, about 0.74 s at 44.1 kHz.
        const auto peak = renderImpulse (processor, set.size(), 8192, 4);
        EXPECT_TRUE (std::isfinite (peak)) << set.getDescription();
        // A peak above 0.01 shows the impulse reached the output. A NaN peak would already have
        // failed the finiteness check.
        EXPECT_GT (peak, 0.01f) << set.getDescription();
    }
}
