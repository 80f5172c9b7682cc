#pragma once

// The AVX2 build of the element-wise functions (VectorMathAvx2.cpp, compiled
// for AVX2 without FMA contraction). Call only when CpuDispatch::useAvx2().

// The build defines TAVRIX_HAS_AVX2_PATHS where it compiles the AVX2 files.
#ifndef TAVRIX_HAS_AVX2_PATHS
#define TAVRIX_HAS_AVX2_PATHS 0
#endif

namespace VectorMathAvx2
{
void exp (const float* src, float* dst, int n);
void sin (const float* src, float* dst, int n);
void cos (const float* src, float* dst, int n);
void tanh (const float* src, float* dst, int n);
} // namespace VectorMathAvx2

#if ! TAVRIX_HAS_AVX2_PATHS
// Never called without AVX2 paths; defined so that the dispatch compiles everywhere.
inline void VectorMathAvx2::exp (const float*, float*, int) {}
inline void VectorMathAvx2::sin (const float*, float*, int) {}
inline void VectorMathAvx2::cos (const float*, float*, int) {}
inline void VectorMathAvx2::tanh (const float*, float*, int) {}
#endif
