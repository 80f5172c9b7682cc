// Google Benchmark run of the reverb kernel at 48 kHz stereo for host blocks of
// 64, 512 and 4096 samples, at default settings and with the frequency shifter
// fully mixed in, next to JUCE's juce::dsp::Reverb on the same input as a
// reference. The "realtime" counter is seconds of audio rendered per second of
// CPU time on one core; "vsJuce" is a kernel case's realtime factor divided by
// juce::dsp::Reverb's at the same block size in the same run (above 1: faster
// than JUCE's reverb), which holds up on a busy machine better than either
// figure alone. TAVRIX_BASELINE_SIMD=1 measures the SSE2 path on an AVX2
// machine. A figure for reading, not a pass/fail check.

#include "OfflineKernelRenderer.h"
#include "TavrixReverbDSPKernel.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
using Index = TavrixReverbParameterList::Index;

/** Two seconds of stereo noise at -6 dBFS peak, the same for every case. */
struct NoiseSource
{
    NoiseSource()
    {
        std::mt19937 random (42);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        for (auto* channel : { &left, &right })
        {
            channel->resize ((std::size_t) sampleRate * 2);
            for (auto& x : *channel)
                x = noise (random);
        }
    }

    /** Copies the next block into left and right, wrapping round the source. */
    void next (float* outLeft, float* outRight, std::size_t n)
    {
        if (position + n > left.size())
            position = 0;
        std::memcpy (outLeft, left.data() + position, n * sizeof (float));
        std::memcpy (outRight, right.data() + position, n * sizeof (float));
        position += n;
    }

    std::vector<float> left, right;
    std::size_t position = 0;
};

void setRealtimeCounter (benchmark::State& state, std::size_t blockSize)
{
    // Seconds of audio per iteration, as a rate over CPU time.
    state.counters["realtime"] = benchmark::Counter ((double) blockSize / sampleRate * (double) state.iterations(),
                                                     benchmark::Counter::kIsRate);
}

void runKernel (benchmark::State& state, bool shifterFullyMixed)
{
    const auto blockSize = (std::size_t) state.range (0);
    TavrixReverbDSPKernel kernel;
    OfflineKernelRenderer renderer (kernel, sampleRate, 2);

    if (shifterFullyMixed)
        renderer.setImmediately (Index::freqShifterDryWet, 100.0f);

    NoiseSource source;
    std::vector<float> left (blockSize), right (blockSize);

    // Half a second first, so that the lines are full when timing starts.
    for (std::size_t done = 0; done < (std::size_t) sampleRate / 2; done += blockSize)
    {
        source.next (left.data(), right.data(), blockSize);
        renderer.render (left, right, blockSize);
    }

    for (auto _ : state)
    {
        source.next (left.data(), right.data(), blockSize);
        renderer.render (left, right, blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    setRealtimeCounter (state, blockSize);
}

void kernelDefault (benchmark::State& state) { runKernel (state, false); }
void kernelShifterFullyMixed (benchmark::State& state) { runKernel (state, true); }

void juceReverb (benchmark::State& state)
{
    const auto blockSize = (std::size_t) state.range (0);
    juce::dsp::Reverb reverb;
    reverb.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });

    NoiseSource source;
    juce::AudioBuffer<float> buffer (2, (int) blockSize);

    const auto renderBlock = [&]
    {
        source.next (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        juce::dsp::AudioBlock<float> block (buffer);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (block));
    };

    for (std::size_t done = 0; done < (std::size_t) sampleRate / 2; done += blockSize)
        renderBlock();

    for (auto _ : state)
    {
        renderBlock();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setRealtimeCounter (state, blockSize);
}

/** The console report with each kernel case's ratio to JUCE's reverb at the same
    block size (and the same aggregate, when repeated); JUCE's runs come first. */
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Plain text, so that the table reads the same in a terminal, a log or a pipe.
    RatioReporter() : benchmark::ConsoleReporter (OO_Tabular) {}

    void ReportRuns (const std::vector<Run>& runs) override
    {
        auto withRatios = runs;

        for (auto& run : withRatios)
        {
            const auto key = run.run_name.args + "/" + run.aggregate_name;
            const auto realtime = run.counters.find ("realtime");
            if (realtime == run.counters.end())
                continue;

            if (run.run_name.function_name == "juceReverb")
                juceRealtime[key] = realtime->second.value;
            else if (const auto juce = juceRealtime.find (key); juce != juceRealtime.end() && juce->second > 0.0)
                run.counters["vsJuce"] = benchmark::Counter (realtime->second.value / juce->second);
        }

        benchmark::ConsoleReporter::ReportRuns (withRatios);
    }

private:
    std::map<std::string, double> juceRealtime;
};
} // namespace

BENCHMARK (juceReverb)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (kernelDefault)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (kernelShifterFullyMixed)->Arg (64)->Arg (512)->Arg (4096);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
