// Element-wise exp, sin, cos and tanh for the vector layer, to single-precision
// library accuracy. On SSE2 they run four floats at a time: each half is
// widened to two doubles, reduced and evaluated there, and rounded back once,
// which keeps the result within about one float rounding of the library's.
// Arguments outside the fast path's range (and inf or NaN) go to the library
// functions element by element, so special values behave exactly as there.
// A short tail is padded to a group of four rather than taking a scalar path,
// so a sample's result never depends on where a block boundary falls.
// Nothing here allocates; safe on the audio thread.

#include "IppStandIn.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define TAVRIX_VECTOR_MATH_SSE2 1
#else
#define TAVRIX_VECTOR_MATH_SSE2 0
#endif

// The kernels are small; inlined into the loop their constants stay in registers.
#if defined(__GNUC__)
#define TAVRIX_INLINE inline __attribute__ ((always_inline))
#else
#define TAVRIX_INLINE inline
#endif

namespace
{
#if TAVRIX_VECTOR_MATH_SSE2
/** 1.5 × 2^52: adding it rounds a double to an integer held in the low mantissa bits. */
constexpr double roundingMagic = 6755399441055744.0;
constexpr long long roundingMagicBits = 0x4338000000000000LL;

/** exp(x) for x whose result is a normal double (|x| < 700). */
TAVRIX_INLINE __m128d expDouble (__m128d x)
{
    const __m128d magic = _mm_set1_pd (roundingMagic);
    const __m128d t = _mm_add_pd (_mm_mul_pd (x, _mm_set1_pd (1.4426950408889634)), magic);
    const __m128d k = _mm_sub_pd (t, magic);
    const __m128d r = _mm_sub_pd (_mm_sub_pd (x, _mm_mul_pd (k, _mm_set1_pd (6.93147180369123816490e-01))),
                                  _mm_mul_pd (k, _mm_set1_pd (1.90821492927058770002e-10)));

    // Taylor series to r^7: |r| <= ln2/2 leaves a relative error near 5e-9.
    __m128d p = _mm_set1_pd (1.0 / 5040.0);
    for (const double c : { 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0, 1.0 })
        p = _mm_add_pd (_mm_mul_pd (p, r), _mm_set1_pd (c));

    // 2^k built from k's bits in t.
    const __m128i exponent = _mm_add_epi64 (_mm_sub_epi64 (_mm_castpd_si128 (t), _mm_set1_epi64x (roundingMagicBits)), _mm_set1_epi64x (1023));
    return _mm_mul_pd (p, _mm_castsi128_pd (_mm_slli_epi64 (exponent, 52)));
}

/** sin(x) (or cos(x) with `cosine`) for |x| below 2^16. */
TAVRIX_INLINE __m128d sinCosDouble (__m128d x, bool cosine)
{
    // x = m·π/2 + r with |r| <= π/2, m = 2j for sin; cos(x) = sin(x + π/2) takes
    // m = 2j - 1. Then the result is (-1)^j · sin(r). The two-part π/2 keeps
    // m·π/2 exact over the whole fast range.
    const __m128d magic = _mm_set1_pd (roundingMagic);
    __m128d scaled = _mm_mul_pd (x, _mm_set1_pd (3.18309886183790671538e-01));
    if (cosine)
        scaled = _mm_add_pd (scaled, _mm_set1_pd (0.5));
    const __m128d t = _mm_add_pd (scaled, magic);
    const __m128d j = _mm_sub_pd (t, magic);
    __m128d m = _mm_add_pd (j, j);
    if (cosine)
        m = _mm_sub_pd (m, _mm_set1_pd (1.0));
    const __m128d r = _mm_sub_pd (_mm_sub_pd (x, _mm_mul_pd (m, _mm_set1_pd (1.57079632673412561417e+00))),
                                  _mm_mul_pd (m, _mm_set1_pd (6.07710050650619224932e-11)));

    // sin on |r| <= π/2 by its series to r^13: the remainder stays below 1e-9.
    const __m128d z = _mm_mul_pd (r, r);
    __m128d p = _mm_set1_pd (1.0 / 6227020800.0);
    for (const double c : { -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0 })
        p = _mm_add_pd (_mm_mul_pd (p, z), _mm_set1_pd (c));
    const __m128d sinR = _mm_add_pd (r, _mm_mul_pd (_mm_mul_pd (r, z), p));

    // Odd j (the low bit of t) flips the sign.
    const __m128d negate = _mm_castsi128_pd (_mm_slli_epi64 (_mm_and_si128 (_mm_castpd_si128 (t), _mm_set_epi32 (0, 1, 0, 1)), 63));
    return _mm_xor_pd (sinR, negate);
}

/** tanh(x) for |x| <= 20 (beyond, the float result is ±1). */
TAVRIX_INLINE __m128d tanhDouble (__m128d x)
{
    const __m128d signBit = _mm_set1_pd (-0.0);
    const __m128d a = _mm_andnot_pd (signBit, x);
    const __m128d e = expDouble (_mm_add_pd (a, a));
    const __m128d one = _mm_set1_pd (1.0);
    const __m128d t = _mm_sub_pd (one, _mm_div_pd (_mm_set1_pd (2.0), _mm_add_pd (e, one)));
    const __m128d signedT = _mm_or_pd (t, _mm_and_pd (signBit, x));
    // Near zero tanh(x) rounds to x, where the form above would cancel.
    const __m128d tiny = _mm_cmplt_pd (a, _mm_set1_pd (1.0 / 8192.0));
    return _mm_or_pd (_mm_and_pd (tiny, x), _mm_andnot_pd (tiny, signedT));
}

/** Runs `kernel` over src four floats at a time where all four lie in [lo, hi],
    the library function elsewhere. */
template <typename Kernel, typename Library>
TAVRIX_INLINE void mapFloats (const float* src, float* dst, int n, float lo, float hi, Kernel kernel, Library library)
{
    const __m128 low = _mm_set1_ps (lo), high = _mm_set1_ps (hi);

    const auto group = [&] (const float* in, float* out)
    {
        const __m128 x = _mm_loadu_ps (in);
        if (_mm_movemask_ps (_mm_and_ps (_mm_cmpge_ps (x, low), _mm_cmple_ps (x, high))) != 0xf)
        {
            for (int j = 0; j < 4; ++j)
                out[j] = (in[j] >= lo && in[j] <= hi) ? _mm_cvtss_f32 (_mm_cvtpd_ps (kernel (_mm_set1_pd ((double) in[j])))) : library (in[j]);
            return;
        }
        const __m128 lowHalf = _mm_cvtpd_ps (kernel (_mm_cvtps_pd (x)));
        const __m128 highHalf = _mm_cvtpd_ps (kernel (_mm_cvtps_pd (_mm_movehl_ps (x, x))));
        _mm_storeu_ps (out, _mm_movelh_ps (lowHalf, highHalf));
    };

    int i = 0;
    for (; i + 4 <= n; i += 4)
        group (src + i, dst + i);

    if (i < n)
    {
        float in[4] = {}, out[4];
        std::copy (src + i, src + n, in);
        group (in, out);
        std::copy (out, out + (n - i), dst + i);
    }
}
#endif
} // namespace

void vectorExp (const float* src, float* dst, int n)
{
#if TAVRIX_VECTOR_MATH_SSE2
    // Results stay normal floats inside this range.
    mapFloats (src, dst, n, -87.0f, 88.0f, expDouble, [] (float x)
               { return std::exp (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::exp (src[i]);
#endif
}

void vectorSin (const float* src, float* dst, int n)
{
#if TAVRIX_VECTOR_MATH_SSE2
    mapFloats (
        src, dst, n, -65536.0f, 65536.0f, [] (__m128d x)
        { return sinCosDouble (x, false); },
        [] (float x)
        { return std::sin (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::sin (src[i]);
#endif
}

void vectorCos (const float* src, float* dst, int n)
{
#if TAVRIX_VECTOR_MATH_SSE2
    mapFloats (
        src, dst, n, -65536.0f, 65536.0f, [] (__m128d x)
        { return sinCosDouble (x, true); },
        [] (float x)
        { return std::cos (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::cos (src[i]);
#endif
}

void vectorTanh (const float* src, float* dst, int n)
{
#if TAVRIX_VECTOR_MATH_SSE2
    mapFloats (src, dst, n, -20.0f, 20.0f, tanhDouble, [] (float x)
               { return std::tanh (x); });
#else
    for (int i = 0; i < n; ++i)
        dst[i] = std::tanh (src[i]);
#endif
}
