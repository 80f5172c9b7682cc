#pragma once

/** Chooses between the engine's baseline (SSE2) vector code and its AVX2 code.
    The AVX2 paths compute operation for operation what the baseline computes
    (no FMA), so the two give bit-identical output; the choice only affects speed.

    Detection runs once in ippInit (the kernel's constructor calls it) and is
    read lock-free from the audio thread. */
namespace CpuDispatch
{
/** True when the processor and the operating system support AVX2. */
bool cpuHasAvx2();

/** True when the AVX2 paths run: supported and not forced off. */
bool useAvx2();

/** Forces the baseline path (tests compare both paths; benchmarks measure
    both). Also on when the environment variable TAVRIX_BASELINE_SIMD is set. */
void forceBaseline (bool force);
} // namespace CpuDispatch
