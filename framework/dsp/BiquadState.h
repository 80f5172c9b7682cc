#pragma once

#include "BiquadDesign.h"
#include "IppStandIn.h"

/** The memory of one biquad section, carried from block to block. */
class BiquadState
{
public:
    BiquadState() = default;
    BiquadState (const BiquadState&) = delete;
    BiquadState& operator= (const BiquadState&) = delete;
    virtual ~BiquadState() = default;

    /** Nothing to clear: the section's memory survives resets and coefficient changes. */
    virtual void reset() {}
    virtual void afterProcess() {}
};

/**
    A section state on the vector layer's one-section IIR. The constructor
    allocates the state memory (message thread / prepare only); running the
    section allocates nothing.
*/
class IPPBiquadState : public BiquadState
{
public:
    IPPBiquadState();
    ~IPPBiquadState() override;

    IppsIIRState_32f* state = nullptr;
    Ipp8u* stateMemory = nullptr;
};

/**
    Filters n samples from src into dst (may be the same buffer) with the given
    coefficients, re-initialising the section with its current delay line so
    that the filter memory carries over coefficient changes. Audio-thread safe.
*/
void runBiquad (const float* src, const BiquadCoefficients& coefficients, float* dst, int n, IPPBiquadState& section);
