/*
 * Plain C++ implementations of the IPP signal functions the engine calls: element-wise arithmetic,
 * thresholds, ramps, extremes, truncation, a biquad IIR section and 64-byte aligned allocation.
 * Most are single loops. Truncation has an SSE2 branch, taken when CpuDispatch's active path is
 * not the portable one, and ippsMaxAbs_32f uses four-lane vector arithmetic; both give the scalar
 * loop's exact result. The biquad state is built in a caller's buffer sized by
 * ippsIIRGetStateSize_BiQuad_32f, set by ippsIIRInit_BiQuad_32f, advanced by ippsIIR_32f and read
 * back with ippsIIRGetDlyLine_32f. Each IppStatus function returns ippStsNoErr without checking
 * its arguments.
 */
#include "IppStandIn.h"

#include "CpuDispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#endif

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
// Set to 1 where SSE2 is part of the target, so the SSE2 intrinsics are compiled in.
#define TAVRIX_IPP_SSE2 1
#else
#define TAVRIX_IPP_SSE2 0
#endif

struct IppsIIRState_32f
{
    // Coefficients already divided by a0.
    float b0, b1, b2, a1, a2;
    float z1, z2; // transposed direct form II state
};

namespace
{
/** std::trunc without the library call: below 2^23 a float may have a fraction
    and fits an int; from there on (and for inf and NaN) it is its own
    truncation. Bit-identical to std::trunc, the sign of zero included. */
inline float truncate (float x)
{
    constexpr float limit = 8388608.0f;
    // Written as ! (<) so that NaN, which fails every comparison, is returned unchanged.
    if (! (std::fabs (x) < limit))
        return x;
    // The sign is copied back, so -0.5 gives -0.0 rather than +0.0. Examples: 2.9 gives 2 and -2.9
    // gives -2.
    return std::copysign ((float) (int) x, x);
}

void truncateBlock (const float* src, float* dst, int n, bool fractionOnly)
{
    int i = 0;
#if TAVRIX_IPP_SSE2
    // Single values (the phase carried between blocks) skip the dispatch.
    if (n >= 4 && CpuDispatch::activePath() != CpuDispatch::Path::portable)
    {
        // The same as truncate() four at a time (the compiler will not vectorise
        // the NaN-exact selects by itself without fast-math).
        const __m128 limit = _mm_set1_ps (8388608.0f);
        const __m128 signBit = _mm_set1_ps (-0.0f);
        for (; i + 4 <= n; i += 4)
        {
            const __m128 x = _mm_loadu_ps (src + i);
            // All ones where |x| < 2^23; NaN, infinities and large values give zero.
            const __m128 small = _mm_cmplt_ps (_mm_andnot_ps (signBit, x), limit);
            // Masking first turns the other lanes into 0, so their out-of-range conversion result
            // is never used.
            const __m128 whole = _mm_cvtepi32_ps (_mm_cvttps_epi32 (_mm_and_ps (x, small)));
            // Puts the sign of x on the truncated value, giving -0.0 as truncate() does.
            const __m128 signedWhole = _mm_or_ps (_mm_andnot_ps (signBit, whole), _mm_and_ps (signBit, x));
            // Selects the truncated value where small, and x itself elsewhere.
            const __m128 t = _mm_or_ps (_mm_and_ps (small, signedWhole), _mm_andnot_ps (small, x));
            // The fraction is x - trunc(x): -2.7 gives -0.7, and inf gives inf - inf, which is
            // NaN, as the scalar loop does.
            _mm_storeu_ps (dst + i, fractionOnly ? _mm_sub_ps (x, t) : t);
        }
    }
#endif
    // Handles the last n % 4 values, or all of them on the portable path or when n < 4.
    for (; i < n; ++i)
        dst[i] = fractionOnly ? src[i] - truncate (src[i]) : truncate (src[i]);
}
} // namespace

IppStatus ippsSet_32f (Ipp32f value, Ipp32f* dst, int n)
{
    std::fill (dst, dst + n, value);
    return ippStsNoErr;
}

IppStatus ippsZero_32f (Ipp32f* dst, int n) { return ippsSet_32f (0.0f, dst, n); }

IppStatus ippsMulC_32f (const Ipp32f* src, Ipp32f k, Ipp32f* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] * k;
    return ippStsNoErr;
}

IppStatus ippsAddC_32f (const Ipp32f* src, Ipp32f k, Ipp32f* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] + k;
    return ippStsNoErr;
}

IppStatus ippsAddC_32f_I (Ipp32f k, Ipp32f* srcDst, int n) { return ippsAddC_32f (srcDst, k, srcDst, n); }

IppStatus ippsDivC_32f (const Ipp32f* src, Ipp32f k, Ipp32f* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] / k;
    return ippStsNoErr;
}

IppStatus ippsMul_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = a[i] * b[i];
    return ippStsNoErr;
}

IppStatus ippsAdd_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = a[i] + b[i];
    return ippStsNoErr;
}

IppStatus ippsAdd_32f_I (const Ipp32f* src, Ipp32f* srcDst, int n) { return ippsAdd_32f (src, srcDst, srcDst, n); }

IppStatus ippsSub_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n)
{
    // Subtracts the first source from the second. Example: a 1 and b 5 give 4.
    for (int i = 0; i < n; ++i)
        dst[i] = b[i] - a[i];
    return ippStsNoErr;
}

IppStatus ippsAbs_32f (const Ipp32f* src, Ipp32f* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = std::fabs (src[i]);
    return ippStsNoErr;
}

IppStatus ippsSqr_32f_I (Ipp32f* srcDst, int n)
{
    for (int i = 0; i < n; ++i)
        srcDst[i] *= srcDst[i];
    return ippStsNoErr;
}

IppStatus ippsMaxAbs_32f (const Ipp32f* src, int n, Ipp32f* out)
{
    // The largest magnitude that is not NaN (NaN never wins a comparison), and
    // 0 for none: the same whatever the order, so four lanes take a share each.
    using Four = float __attribute__ ((vector_size (16)));
    using FourBits = int __attribute__ ((vector_size (16)));
    // Clearing the sign bit gives |x| without a call.
    const FourBits magnitudeBits = { 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff };
    // Lanes start at 0, so an empty or all-NaN input gives 0.
    Four lanes {};
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        Four x;
        std::memcpy (&x, src + i, sizeof x);
        const Four a = (Four) ((FourBits) x & magnitudeBits);
        lanes = lanes < a ? a : lanes;
    }

    float m = 0.0f;
    // Folds the lanes, then the remaining n % 4 values, with std::max, which keeps m when the
    // other side is NaN.
    for (int k = 0; k < 4; ++k)
        m = std::max (m, lanes[k]);
    for (; i < n; ++i)
        m = std::max (m, std::fabs (src[i]));
    *out = m;
    return ippStsNoErr;
}

IppStatus ippsMinEvery_32f (const Ipp32f* a, const Ipp32f* b, Ipp32f* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = std::min (a[i], b[i]);
    return ippStsNoErr;
}

IppStatus ippsThreshold_32f (const Ipp32f* src, Ipp32f* dst, int n, Ipp32f level, IppCmpOp op)
{
    // ippCmpLess raises values below level to level; any other op lowers values above level to it.
    if (op == ippCmpLess)
        for (int i = 0; i < n; ++i)
            dst[i] = src[i] < level ? level : src[i];
    else
        for (int i = 0; i < n; ++i)
            dst[i] = src[i] > level ? level : src[i];
    return ippStsNoErr;
}

IppStatus ippsThreshold_32f_I (Ipp32f* srcDst, int n, Ipp32f level, IppCmpOp op)
{
    return ippsThreshold_32f (srcDst, srcDst, n, level, op);
}

IppStatus ippsThreshold_LTVal_32f (const Ipp32f* src, Ipp32f* dst, int n, Ipp32f level, Ipp32f value)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i] < level ? value : src[i];
    return ippStsNoErr;
}

IppStatus ippsThreshold_GTVal_32f_I (Ipp32f* srcDst, int n, Ipp32f level, Ipp32f value)
{
    for (int i = 0; i < n; ++i)
        if (srcDst[i] > level)
            srcDst[i] = value;
    return ippStsNoErr;
}

IppStatus ippsVectorRamp_32f (Ipp32f* dst, int n, Ipp32f offset, Ipp32f slope)
{
    // Each value is computed from its index, so no rounding builds up as it would by adding slope
    // repeatedly.
    for (int i = 0; i < n; ++i)
        dst[i] = offset + (float) i * slope;
    return ippStsNoErr;
}

IppStatus ippsMax_32f (const Ipp32f* src, int n, Ipp32f* out)
{
    // With n <= 0, *out is left as it was.
    if (n > 0)
        *out = *std::max_element (src, src + n);
    return ippStsNoErr;
}

IppStatus ippsMin_32f (const Ipp32f* src, int n, Ipp32f* out)
{
    if (n > 0)
        *out = *std::min_element (src, src + n);
    return ippStsNoErr;
}

IppStatus ippsVectorSlope_32f (Ipp32f* dst, int n, double offset, double slope)
{
    // Computed in double and rounded to float once per value.
    for (int i = 0; i < n; ++i)
        dst[i] = (float) (offset + (double) i * slope);
    return ippStsNoErr;
}

IppStatus ippsFrac_32f (const Ipp32f* src, Ipp32f* dst, int n)
{
    truncateBlock (src, dst, n, true);
    return ippStsNoErr;
}

IppStatus ippsTrunc_32f (const Ipp32f* src, Ipp32f* dst, int n)
{
    truncateBlock (src, dst, n, false);
    return ippStsNoErr;
}

IppStatus ippsIIRGetStateSize_BiQuad_32f (int, int* sizeInBytes)
{
    *sizeInBytes = (int) sizeof (IppsIIRState_32f);
    return ippStsNoErr;
}

IppStatus ippsIIRInit_BiQuad_32f (IppsIIRState_32f** state, const Ipp32f* taps, int, const Ipp32f* delayLine, Ipp8u* buffer)
{
    // The order argument is ignored, since there is one biquad. buffer must hold at least
    // ippsIIRGetStateSize_BiQuad_32f bytes and outlive *state, which points into it.
    auto* s = new (buffer) IppsIIRState_32f();
    // taps are b0, b1, b2, a0, a1, a2, and a zero a0 is taken as 1. Example: a0 2 and b0 1 give b0
    // 0.5.
    const float a0 = taps[3] != 0.0f ? taps[3] : 1.0f;
    // Dividing by 1 changes nothing: the sections' memory goes back here after
    // every block with a0 = 1, where five divisions each time add up.
    const bool divide = a0 != 1.0f;
    s->b0 = divide ? taps[0] / a0 : taps[0];
    s->b1 = divide ? taps[1] / a0 : taps[1];
    s->b2 = divide ? taps[2] / a0 : taps[2];
    s->a1 = divide ? taps[4] / a0 : taps[4];
    s->a2 = divide ? taps[5] / a0 : taps[5];
    // Without a delay line the filter starts from rest.
    s->z1 = delayLine != nullptr ? delayLine[0] : 0.0f;
    s->z2 = delayLine != nullptr ? delayLine[1] : 0.0f;
    *state = s;
    return ippStsNoErr;
}

IppStatus ippsIIRGetDlyLine_32f (const IppsIIRState_32f* state, Ipp32f* delayLine)
{
    delayLine[0] = state->z1;
    delayLine[1] = state->z2;
    return ippStsNoErr;
}

IppStatus ippsIIR_32f (const Ipp32f* src, Ipp32f* dst, int n, IppsIIRState_32f* s)
{
    // Local copies: dst may alias the state as far as the compiler knows, which
    // would otherwise reload every coefficient on every sample.
    const float b0 = s->b0, b1 = s->b1, b2 = s->b2, a1 = s->a1, a2 = s->a2;
    float z1 = s->z1, z2 = s->z2;
    for (int i = 0; i < n; ++i)
    {
        const float x = src[i];
        // Transposed direct form II: both delays move on after y; a1 and a2 are subtracted, so
        // they are the feedback terms as given.
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        dst[i] = y;
    }
    // The state is written back once, so the next block continues where this one stopped.
    s->z1 = z1;
    s->z2 = z2;
    return ippStsNoErr;
}

Ipp8u* ippsMalloc_8u (int bytes)
{
    // Rounded up to whole 64-byte blocks, since aligned_alloc needs a multiple of the alignment.
    // Examples: 0 bytes gives 64 and 100 gives 128.
    const auto rounded = (std::size_t) ((std::max (bytes, 1) + 63) / 64 * 64);
#if defined(_WIN32)
    return static_cast<Ipp8u*> (_aligned_malloc (rounded, 64));
#else
    return static_cast<Ipp8u*> (std::aligned_alloc (64, rounded));
#endif
}

void ippsFree (void* pointer)
{
#if defined(_WIN32)
    _aligned_free (pointer);
#else
    // aligned_alloc memory goes back through free, and on Windows _aligned_free matches
    // _aligned_malloc.
    std::free (pointer);
#endif
}

// Element-wise natural logarithm: 0 gives -inf and negative values give NaN.
void vectorLn (const float* src, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = std::log (src[i]);
}

// Element-wise a[i] raised to b[i].
void vectorPow (const float* a, const float* b, float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = std::pow (a[i], b[i]);
}
