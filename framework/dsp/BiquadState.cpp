/*
 * Runs one biquad section through the vector layer's one-section IIR. Before each
 * re-initialisation with new coefficients it reads the delay line out of the old state, so the
 * filter memory carries over.
 */
#include "BiquadState.h"

IPPBiquadState::IPPBiquadState()
{
    int bytes = 0;
    ippsIIRGetStateSize_BiQuad_32f (1, &bytes);
    stateMemory = ippsMalloc_8u (bytes);
}

IPPBiquadState::~IPPBiquadState() { ippsFree (stateMemory); }

void runBiquad (const float* src, const BiquadCoefficients& c, float* dst, int n, IPPBiquadState& section)
{
    float delayLine[2] = { 0.0f, 0.0f };

    // On the first call the state is still null, so the section starts from a zeroed delay line.
    if (section.state != nullptr)
        ippsIIRGetDlyLine_32f (section.state, delayLine);

    const float taps[6] = { c.b0, c.b1, c.b2, 1.0f, c.a1, c.a2 };
    ippsIIRInit_BiQuad_32f (&section.state, taps, 1, delayLine, section.stateMemory);
    ippsIIR_32f (src, dst, n, section.state);
}
