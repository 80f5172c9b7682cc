#pragma once

// Plain-C++ stand-in for the Intel IPP signal-processing and vector-math
// functions the engine calls. Each function computes exactly what the engine
// relies on; statuses are returned (always ippStsNoErr) and ignored by callers.
// None of these functions allocate except ippsMalloc_8u, and all are safe to
// call from the audio thread on caller-owned buffers.

#include <cstdint>

using Ipp8u = std::uint8_t;
using Ipp32f = float;
using IppStatus = int;

constexpr IppStatus ippStsNoErr = 0;

// Threshold comparison ops as passed to ippsThreshold_32f.
enum IppCmpOp
{
    ippCmpLess = 0,
    ippCmpGreater = 4
};

// Opaque one-section biquad state (direct form, delay line carried between calls).
struct IppsIIRState_32f;

IppStatus ippsSet_32f (Ipp32f value, Ipp32f* dst, int n);
IppStatus ippsZero_32f (Ipp32f* dst, int n);
IppStatus ippsMulC_32f (const Ipp32f* src, Ipp32f k, Ipp32f* dst, int n);
IppStatus ippsAddC_32f (const Ipp32f* src, Ipp32f k, Ipp32f* dst, int n);
IppStatus ippsAddC_32f_I (Ipp32f k, Ipp32f* srcDst, int n);
IppStatus ippsDivC_32f (const Ipp32f* src, Ipp32f k, Ipp32f* dst, int n);
IppStatus ippsMul_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n);
IppStatus ippsAdd_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n);
IppStatus ippsAdd_32f_I (const Ipp32f* src, Ipp32f* srcDst, int n);
/** dst[i] = b[i] - a[i] (second minus first). */
IppStatus ippsSub_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n);
IppStatus ippsAbs_32f (const Ipp32f* src, Ipp32f* dst, int n);
IppStatus ippsSqr_32f_I (Ipp32f* srcDst, int n);
IppStatus ippsMaxAbs_32f (const Ipp32f* src, int n, Ipp32f* out);
IppStatus ippsMinEvery_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n);
IppStatus ippsThreshold_32f (const Ipp32f* src, Ipp32f* dst, int n, Ipp32f level, IppCmpOp op);
IppStatus ippsThreshold_32f_I (Ipp32f* srcDst, int n, Ipp32f level, IppCmpOp op);
IppStatus ippsThreshold_LTVal_32f (const Ipp32f* src, Ipp32f* dst, int n, Ipp32f level, Ipp32f value);
IppStatus ippsThreshold_GTVal_32f_I (Ipp32f* srcDst, int n, Ipp32f level, Ipp32f value);
IppStatus ippsVectorRamp_32f (Ipp32f* dst, int n, Ipp32f offset, Ipp32f slope);
IppStatus ippsFrac_32f (const Ipp32f* src, Ipp32f* dst, int n);
IppStatus ippsTrunc_32f (const Ipp32f* src, Ipp32f* dst, int n);

// Reductions and ramps for display code (sample waveforms).
/** *out = the largest of src[0 .. n-1]; *out is left as it is when n < 1. */
IppStatus ippsMax_32f (const Ipp32f* src, int n, Ipp32f* out);
/** *out = the smallest of src[0 .. n-1]; *out is left as it is when n < 1. */
IppStatus ippsMin_32f (const Ipp32f* src, int n, Ipp32f* out);
/** dst[i] = offset + i · slope, computed in double so long ramps over large sample positions keep their step. */
IppStatus ippsVectorSlope_32f (Ipp32f* dst, int n, double offset, double slope);

// One-section biquad. Taps are b0, b1, b2, a0, a1, a2 with a0 == 1;
// y = b0·x + b1·x1 + b2·x2 - a1·y1 - a2·y2 (transposed direct form II state).
IppStatus ippsIIRGetStateSize_BiQuad_32f (int numBq, int* sizeInBytes);
/** Builds the state inside `buffer` (at least the size reported above). delayLine may be null (zeros). */
IppStatus ippsIIRInit_BiQuad_32f (IppsIIRState_32f** state, const Ipp32f* taps, int numBq, const Ipp32f* delayLine, Ipp8u* buffer);
/** Writes the section's two delay-line values. */
IppStatus ippsIIRGetDlyLine_32f (const IppsIIRState_32f* state, Ipp32f* delayLine);
/** Filters n samples, src and dst may be the same buffer. */
IppStatus ippsIIR_32f (const Ipp32f* src, Ipp32f* dst, int n, IppsIIRState_32f* state);

/** Aligned allocation; allocates, so never call it from the audio thread. */
Ipp8u* ippsMalloc_8u (int bytes);
void ippsFree (void* pointer);

// Vector mathematics, element-wise, single precision, in place allowed.
void vectorExp (const float* src, float* dst, int n);
void vectorLn (const float* src, float* dst, int n);
/** a[i]^b[i]; a negative base with the integer exponent 3 gives the signed result. */
void vectorPow (const float* a, const float* b, float* dst, int n);
void vectorSin (const float* src, float* dst, int n);
void vectorCos (const float* src, float* dst, int n);
void vectorTanh (const float* src, float* dst, int n);
