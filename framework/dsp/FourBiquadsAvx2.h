#pragma once

namespace FourBiquadsAvx2
{
/** runFourBiquadsTwice with AVX2 (no FMA): the first set in the low half of a
    vector and the second in the high half, the same operations per lane as
    the baseline, for the samples from 0 in whole groups of four. Each set's
    `sections` holds b0, b1, b2, a1, a2 per lane (no class of the baseline
    code, so that nothing inline is shared with AVX2-built code). Returns how
    many samples it ran. Call only when CpuDispatch::useAvx2(). */
int runTwice (float* const (&first)[4],
              const float (&firstSections)[4][5],
              float (&firstMemory)[4][2],
              float* const (&second)[4],
              const float (&secondSections)[4][5],
              float (&secondMemory)[4][2],
              int n);
} // namespace FourBiquadsAvx2
