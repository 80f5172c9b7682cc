#pragma once

/** Chooses which of the engine's three code paths runs: the portable plain C++
    loops, the baseline's SSE2 vector code (x86), or the AVX2 code. The vector
    paths compute operation for operation what the plain loops compute (no FMA),
    so all three give bit-identical output; the choice only affects speed. The
    plain loops are what a build for another processor runs, and the reference
    the vector code is held to.

    The processor is inspected once, at static initialisation; the path is read
    lock-free (one relaxed atomic load) from the audio thread. */
namespace CpuDispatch
{
/** The engine's paths, from the plainest to the fastest. */
enum class Path
{
    portable,
    baseline,
    avx2
};

/** "portable", "baseline" or "AVX2", for reports. */
const char* nameOf (Path path);

/** True when the processor and the operating system support AVX2. */
bool cpuHasAvx2();

/** The fastest path this build and processor run: AVX2 where supported, the
    baseline on other x86 machines, the portable loops elsewhere. */
Path fastestPath();

/** The path that runs: the fastest one, or a slower one it is held to. */
Path activePath();

/** True when the AVX2 path runs. */
bool useAvx2();

/** Holds the engine to `path`, or to the fastest path below it that this machine
    runs; Path::avx2 releases it. Tests compare the paths and benchmarks measure
    them. At start-up the environment sets it: TAVRIX_PORTABLE_SIMD holds the
    engine to the portable path, TAVRIX_BASELINE_SIMD to the baseline. */
void holdTo (Path path);

/** What the engine is held to (Path::avx2 when it is not held). */
Path heldTo();

/** Holds the engine to a path while it lives, then puts back what it was held
    to before. For tests and tools, on the thread that owns the engine. */
class ScopedHold
{
public:
    explicit ScopedHold (Path path) : previous (heldTo()) { holdTo (path); }
    ~ScopedHold() { holdTo (previous); }
    ScopedHold (const ScopedHold&) = delete;
    ScopedHold& operator= (const ScopedHold&) = delete;

private:
    const Path previous;
};
} // namespace CpuDispatch
