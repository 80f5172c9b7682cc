#pragma once

namespace BiquadCascadePairAvx2
{
/** runBiquadCascadePairs for `count` 2 or 4 with AVX2 (no FMA): two inputs'
    cascade pairs side by side in one vector, the same operations per lane as
    the baseline. `sections` holds b0, b1, b2, a1, a2 of the four sections (no
    class of the baseline code, so that nothing inline is shared with
    AVX2-built code). Call only when CpuDispatch::useAvx2(). */
void run (int count,
          const float* const* inputs,
          float* const* outA,
          float* const* outB,
          int n,
          const float (&sections)[4][5],
          float (*memory)[4][2]);
} // namespace BiquadCascadePairAvx2
