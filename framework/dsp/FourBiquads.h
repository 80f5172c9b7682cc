#pragma once

#include "BiquadDesign.h"

/**
    Four independent biquad sections, each over its own buffer in place, run
    together: the same samples as four separate runs, with four recursions in
    flight instead of one. Each section computes y = b0·x + z1,
    z1 = b1·x - a1·y + z2, z2 = b2·x - a2·y and carries its {z1, z2} in
    `memory`. Allocates nothing; audio-thread safe.
*/
void runFourBiquads (float* const (&buffers)[4], int n, const BiquadCoefficients (&sections)[4], float (&memory)[4][2]);

/** Two sets of four as above over n samples each, in one loop: both sets' eight
    recursions in flight together, each sample as runFourBiquads gives it. */
void runFourBiquadsTwice (float* const (&first)[4],
                          const BiquadCoefficients (&firstSections)[4],
                          float (&firstMemory)[4][2],
                          float* const (&second)[4],
                          const BiquadCoefficients (&secondSections)[4],
                          float (&secondMemory)[4][2],
                          int n);
