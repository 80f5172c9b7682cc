// Built with AVX2 and without FMA contraction (see CMakeLists.txt): the kernels
// of VectorMathKernels.h at four doubles per vector. Uses the C library's
// functions for the out-of-range arguments, never an inline C++ template that
// the linker could share with baseline code.

#include "VectorMathAvx2.h"

#include "VectorMathKernels.h"

#include <math.h>

namespace
{
using Wide = VectorMathAt<4>;
}

void VectorMathAvx2::exp (const float* src, float* dst, int n)
{
    Wide::exp (src, dst, n, [] (float x)
               { return ::expf (x); });
}
void VectorMathAvx2::sin (const float* src, float* dst, int n)
{
    Wide::sin (src, dst, n, [] (float x)
               { return ::sinf (x); });
}
void VectorMathAvx2::cos (const float* src, float* dst, int n)
{
    Wide::cos (src, dst, n, [] (float x)
               { return ::cosf (x); });
}
void VectorMathAvx2::tanh (const float* src, float* dst, int n)
{
    Wide::tanh (src, dst, n, [] (float x)
                { return ::tanhf (x); });
}
