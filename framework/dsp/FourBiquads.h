#pragma once

#include "BiquadDesign.h"

/**
    Four independent biquad sections, each over its own buffer in place, run
    together: the same samples as four separate runs, with four recursions in
    flight instead of one. Each section computes y = b0·x + z1,
    z1 = b1·x - a1·y + z2, z2 = b2·x - a2·y and carries its {z1, z2} in
    `memory`. Buffers may repeat, for lanes that also repeat their coefficients
    and memory: such lanes filter the buffer once and keep the same memory
    (BiquadFilter runs a stereo pair as {L, R, L, R}). Allocates nothing;
    audio-thread safe.
*/
void runFourBiquads (float* const (&buffers)[4], int n, const BiquadCoefficients (&sections)[4], float (&memory)[4][2]);

/** Two sets of four as above over n samples each, in one loop: both sets' eight
    recursions in flight together, each sample as runFourBiquads gives it. The
    two sets share no buffer. */
void runFourBiquadsTwice (float* const (&first)[4],
                          const BiquadCoefficients (&firstSections)[4],
                          float (&firstMemory)[4][2],
                          float* const (&second)[4],
                          const BiquadCoefficients (&secondSections)[4],
                          float (&secondMemory)[4][2],
                          int n);
