#pragma once

#include "BiquadDesign.h"

/**
    Two cascades of two biquad sections each, fed by the same input: sections 0
    then 1 write `outA`, sections 2 then 3 write `outB`. The four sections run
    interleaved (the second section of each cascade one sample behind the first),
    which gives the same samples as running them one after the other while
    keeping four independent recursions in flight instead of one.

    Each section computes y = b0·x + z1, z1 = b1·x - a1·y + z2, z2 = b2·x - a2·y
    (transposed direct form II) and carries its {z1, z2} in `memory`.
    `input` may be `outA`. Allocates nothing; audio-thread safe.
*/
void runBiquadCascadePair (const float* input, float* outA, float* outB, int n, const BiquadCoefficients (&sections)[4], float (&memory)[4][2]);

/** The same for `count` (1 to 4) independent inputs, each with its own cascade
    pair and memory, run in one loop so that all their recursions are in flight
    together: the samples are those of `count` separate calls. With outA null
    only the memory moves on (no output is written). `memory` holds `count` sets. */
void runBiquadCascadePairs (int count, const float* const* inputs, float* const* outA, float* const* outB, int n, const BiquadCoefficients (&sections)[4], float (*memory)[4][2]);
