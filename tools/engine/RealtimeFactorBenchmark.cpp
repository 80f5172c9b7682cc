// Google Benchmark run of the reverb kernel at 48 kHz stereo for host blocks of
// 64, 512 and 4096 samples, at default settings and with the frequency shifter
// fully mixed in, measured in pairs with JUCE's juce::dsp::Reverb on the same
// input as a reference: each iteration renders a chunk of about a third of a
// second through the kernel and then the same length through JUCE's reverb,
// each timed on the thread's CPU clock, so that a change in the machine's load
// falls on both alike. "realtime" is the kernel's seconds of audio rendered per
// second of CPU time on one core, "juceRealtime" the same for juce::dsp::Reverb
// in the same iterations, and "vsJuce" their ratio (above 1: faster than JUCE's
// reverb); with repetitions, the mean and median rows give the ratio of the
// mean and median realtime factors, and the spread rows none. Time and CPU are
// per iteration, both reverbs together. The engine runs its fastest code path
// unless TAVRIX_BASELINE_SIMD or TAVRIX_PORTABLE_SIMD holds it to a slower one.
// A figure for reading, not a pass/fail check.

#include "CpuDispatch.h"
#include "OfflineKernelRenderer.h"
#include "TavrixReverbDSPKernel.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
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

/** CPU seconds spent by this thread (a steady clock where there is no such clock). */
double threadCpuSeconds()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
#else
    return std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

/** The kernel as the plug-in runs it, fed by its own noise source. */
class KernelSide
{
public:
    KernelSide (std::size_t blockSize, bool shifterFullyMixed)
        : renderer (kernel, sampleRate, 2), left (blockSize), right (blockSize)
    {
        if (shifterFullyMixed)
            renderer.setImmediately (Index::freqShifterDryWet, 100.0f);
    }

    void renderBlock()
    {
        source.next (left.data(), right.data(), left.size());
        renderer.render (left, right, left.size());
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

private:
    TavrixReverbDSPKernel kernel;
    OfflineKernelRenderer renderer;
    NoiseSource source;
    std::vector<float> left, right;
};

/** juce::dsp::Reverb at its defaults, fed by its own noise source. */
class JuceSide
{
public:
    explicit JuceSide (std::size_t blockSize) : buffer (2, (int) blockSize)
    {
        reverb.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    void renderBlock()
    {
        const auto n = (std::size_t) buffer.getNumSamples();
        source.next (buffer.getWritePointer (0), buffer.getWritePointer (1), n);
        juce::dsp::AudioBlock<float> block (buffer);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

private:
    juce::dsp::Reverb reverb;
    NoiseSource source;
    juce::AudioBuffer<float> buffer;
};

/** Renders `blocks` blocks and returns the CPU seconds they took. */
template <typename Side>
double timeChunk (Side& side, std::size_t blocks)
{
    const double start = threadCpuSeconds();
    for (std::size_t b = 0; b < blocks; ++b)
        side.renderBlock();
    return threadCpuSeconds() - start;
}

void runPaired (benchmark::State& state, bool shifterFullyMixed)
{
    const auto blockSize = (std::size_t) state.range (0);
    KernelSide kernel (blockSize, shifterFullyMixed);
    JuceSide juce (blockSize);

    // Chunks of 16384 samples: long enough that reading the clock costs nothing
    // that shows, short enough that both sides see the same load.
    const std::size_t blocksPerChunk = std::max<std::size_t> (1, 16384 / blockSize);

    // Half a second each first, so that the lines are full when timing starts.
    const std::size_t warmUpBlocks = (std::size_t) sampleRate / 2 / blockSize + 1;
    timeChunk (kernel, warmUpBlocks);
    timeChunk (juce, warmUpBlocks);

    double kernelSeconds = 0.0, juceSeconds = 0.0;
    for (auto _ : state)
    {
        kernelSeconds += timeChunk (kernel, blocksPerChunk);
        juceSeconds += timeChunk (juce, blocksPerChunk);
    }

    const double audioSeconds = (double) (blocksPerChunk * blockSize) / sampleRate * (double) state.iterations();
    state.counters["realtime"] = kernelSeconds > 0.0 ? audioSeconds / kernelSeconds : 0.0;
    state.counters["juceRealtime"] = juceSeconds > 0.0 ? audioSeconds / juceSeconds : 0.0;
}

void kernelDefault (benchmark::State& state) { runPaired (state, false); }
void kernelShifterFullyMixed (benchmark::State& state) { runPaired (state, true); }

/** The console report with vsJuce = realtime / juceRealtime on every row where both are
    realtime factors: each run, and the mean and median of repetitions (not their
    standard deviation or coefficient of variation). */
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
            const bool factors = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean" || run.aggregate_name == "median";
            const auto realtime = run.counters.find ("realtime"), juce = run.counters.find ("juceRealtime");
            if (factors && realtime != run.counters.end() && juce != run.counters.end() && juce->second.value > 0.0)
                run.counters["vsJuce"] = benchmark::Counter (realtime->second.value / juce->second.value);
        }

        benchmark::ConsoleReporter::ReportRuns (withRatios);
    }
};
} // namespace

BENCHMARK (kernelDefault)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK (kernelShifterFullyMixed)->Arg (64)->Arg (512)->Arg (4096);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::AddCustomContext ("engine code path", CpuDispatch::nameOf (CpuDispatch::activePath()));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
