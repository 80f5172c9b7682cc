/*
 * Picks the running code path once, at static initialisation, and lets callers hold it lower.
 * fastest is fixed, and held records the requested ceiling, where avx2 means none. active is
 * always the slower of the two and is recomputed on every holdTo; it is the only value activePath
 * reads.
 */
#include "CpuDispatch.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace
{
using CpuDispatch::Path;

bool detectAvx2()
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    // libgcc's check includes the operating system's saving of the wide registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
#else
    return false;
#endif
}

Path detectFastest()
{
#if TAVRIX_HAS_AVX2_PATHS
    return detectAvx2() ? Path::avx2 : Path::baseline;
#elif defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
    return Path::baseline;
#else
    return Path::portable;
#endif
}

Path heldByEnvironment()
{
    // Checked in this order, so TAVRIX_PORTABLE_SIMD wins when both are set; only the variable's
    // presence counts, not its value.
    if (std::getenv ("TAVRIX_PORTABLE_SIMD") != nullptr)
        return Path::portable;
    if (std::getenv ("TAVRIX_BASELINE_SIMD") != nullptr)
        return Path::baseline;
    return Path::avx2;
}

const bool hasAvx2 = detectAvx2();
const Path fastest = detectFastest();
std::atomic<Path> held { heldByEnvironment() };
// Path is declared slowest first, so std::min picks the slower path. Example: held to baseline on
// an AVX2 machine gives baseline, and held to avx2 where fastest is baseline also gives baseline.
// These four are initialised in order, so fastest is set before active reads it.
std::atomic<Path> active { std::min (held.load(), fastest) };
} // namespace

const char* CpuDispatch::nameOf (Path path)
{
    switch (path)
    {
        case Path::portable:
            return "portable";
        case Path::baseline:
            return "baseline";
        case Path::avx2:
            return "AVX2";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

bool CpuDispatch::cpuHasAvx2() { return hasAvx2; }

CpuDispatch::Path CpuDispatch::fastestPath() { return fastest; }

CpuDispatch::Path CpuDispatch::activePath() { return active.load (std::memory_order_relaxed); }

bool CpuDispatch::useAvx2() { return activePath() == Path::avx2; }

void CpuDispatch::holdTo (Path path)
{
    held.store (path, std::memory_order_relaxed);
    // Two independent relaxed stores, so a reader of active gets no ordering against other memory.
    active.store (std::min (path, fastest), std::memory_order_relaxed);
}

CpuDispatch::Path CpuDispatch::heldTo() { return held.load (std::memory_order_relaxed); }
