#include "CpuDispatch.h"

#include <atomic>
#include <cstdlib>

namespace
{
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

const bool hasAvx2 = detectAvx2();
std::atomic<bool> baselineForced { std::getenv ("TAVRIX_BASELINE_SIMD") != nullptr };
} // namespace

bool CpuDispatch::cpuHasAvx2() { return hasAvx2; }

bool CpuDispatch::useAvx2() { return hasAvx2 && ! baselineForced.load (std::memory_order_relaxed); }

void CpuDispatch::forceBaseline (bool force) { baselineForced.store (force, std::memory_order_relaxed); }
