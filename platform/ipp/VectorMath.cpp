// Element-wise exp, sin, cos and tanh for the vector layer, to single-precision
// library accuracy, by the kernels in VectorMathKernels.h: four floats at a time
// on the portable and baseline paths, eight with AVX2 where the processor has it
// (the same operations, so the same results). The kernels are plain C++ on GCC's
// vector types, which every processor's GCC or Clang compiles; only a compiler
// without those types takes the library functions. Arguments outside the fast
// path's range (and inf or NaN) go to the library functions element by element,
// so special values behave exactly as there. Nothing here allocates; safe on the
// audio thread.

#include "IppStandIn.h"

#include "CpuDispatch.h"
#include "VectorMathAvx2.h"

#include <cmath>

#if defined(__GNUC__)
#include "VectorMathKernels.h"
#define TAVRIX_VECTOR_MATH_KERNELS 1
#else
#define TAVRIX_VECTOR_MATH_KERNELS 0
#endif

namespace
{
#if TAVRIX_VECTOR_MATH_KERNELS
using Narrow = VectorMathAt<2>;
#endif

bool avx2Available()
{
    return TAVRIX_HAS_AVX2_PATHS && CpuDispatch::useAvx2();
}
} // namespace

void vectorExp (const float* src, float* dst, int n)
{
    if (avx2Available())
        return VectorMathAvx2::exp (src, dst, n);
#if TAVRIX_VECTOR_MATH_KERNELS
    Narrow::exp (src, dst, n, [] (float x)
                 { return std::exp (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::exp (src[i]);
#endif
}

void vectorSin (const float* src, float* dst, int n)
{
    if (avx2Available())
        return VectorMathAvx2::sin (src, dst, n);
#if TAVRIX_VECTOR_MATH_KERNELS
    Narrow::sin (src, dst, n, [] (float x)
                 { return std::sin (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::sin (src[i]);
#endif
}

void vectorCos (const float* src, float* dst, int n)
{
    if (avx2Available())
        return VectorMathAvx2::cos (src, dst, n);
#if TAVRIX_VECTOR_MATH_KERNELS
    Narrow::cos (src, dst, n, [] (float x)
                 { return std::cos (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::cos (src[i]);
#endif
}

void vectorTanh (const float* src, float* dst, int n)
{
    if (avx2Available())
        return VectorMathAvx2::tanh (src, dst, n);
#if TAVRIX_VECTOR_MATH_KERNELS
    Narrow::tanh (src, dst, n, [] (float x)
                  { return std::tanh (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::tanh (src[i]);
#endif
}
