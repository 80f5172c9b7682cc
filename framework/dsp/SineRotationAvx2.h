#pragma once

namespace SineRotationAvx2
{
/** out[i] = (float) (s0 · turnSin[i] − c0 · turnCos[i]) · scale[i] for i < n, four at a
    time with AVX2 (no FMA): the same operations as the baseline loop. Call only
    when CpuDispatch::useAvx2(). */
void render (float* out, int n, double s0, double c0, const double* turnSin, const double* turnCos, const float* scale);
} // namespace SineRotationAvx2
