#pragma once

// The element-wise exp, sin, cos and tanh kernels, written once over GCC vector
// types so that the baseline (two doubles per vector, SSE2) and the AVX2 file
// (four doubles per vector) compile the same operations in the same order and
// give bit-identical results. Each float is widened to double, evaluated there
// and rounded back once, which keeps the result within about one float rounding
// of the library's. Included only by VectorMath.cpp and VectorMathAvx2.cpp;
// everything here has internal linkage so that code built for AVX2 can never
// stand in for the baseline's. No standard-library templates for the same reason.

#include <cstring>

#if defined(__GNUC__)
#define TAVRIX_VECTOR_MATH_INLINE inline __attribute__ ((always_inline))
#else
#define TAVRIX_VECTOR_MATH_INLINE inline
#endif

namespace
{
/** Vectors of `Doubles` doubles, the same count of 64-bit integers, twice as
    many floats and 32-bit integers, and `Doubles` floats. Spelled out per
    width: GCC drops a vector size that depends on a template parameter. */
template <int Doubles>
struct Lanes;

template <>
struct Lanes<2>
{
    using D = double __attribute__ ((vector_size (16)));
    using I = long long __attribute__ ((vector_size (16)));
    using F = float __attribute__ ((vector_size (16)));
    using M = int __attribute__ ((vector_size (16)));
    using H = float __attribute__ ((vector_size (8)));
};

template <>
struct Lanes<4>
{
    using D = double __attribute__ ((vector_size (32)));
    using I = long long __attribute__ ((vector_size (32)));
    using F = float __attribute__ ((vector_size (32)));
    using M = int __attribute__ ((vector_size (32)));
    using H = float __attribute__ ((vector_size (16)));
};

template <typename V, typename S>
TAVRIX_VECTOR_MATH_INLINE V splat (S value)
{
    return V {} + value;
}

/** 1.5 × 2^52: adding it rounds a double to an integer held in the low mantissa bits. */
constexpr double roundingMagic = 6755399441055744.0;
constexpr long long roundingMagicBits = 0x4338000000000000LL;

/** exp(x) for x whose result is a normal double (|x| < 700). */
template <typename D, typename I>
TAVRIX_VECTOR_MATH_INLINE D expDouble (D x)
{
    const D magic = splat<D> (roundingMagic);
    const D t = x * 1.4426950408889634 + magic;
    const D k = t - magic;
    const D r = (x - k * 6.93147180369123816490e-01) - k * 1.90821492927058770002e-10;

    // Taylor series to r^7: |r| <= ln2/2 leaves a relative error near 5e-9.
    static constexpr double coefficients[] = { 1.0 / 720.0, 1.0 / 120.0, 1.0 / 24.0, 1.0 / 6.0, 0.5, 1.0, 1.0 };
    D p = splat<D> (1.0 / 5040.0);
    for (const double c : coefficients)
        p = p * r + c;

    // 2^k built from k's bits in t.
    const I exponent = ((I) t - roundingMagicBits) + 1023;
    return p * (D) (exponent << 52);
}

/** sin(x) (or cos(x) with `cosine`) for |x| below 2^16. */
template <typename D, typename I>
TAVRIX_VECTOR_MATH_INLINE D sinCosDouble (D x, bool cosine)
{
    // x = m·π/2 + r with |r| <= π/2, m = 2j for sin; cos(x) = sin(x + π/2) takes
    // m = 2j - 1. Then the result is (-1)^j · sin(r). The two-part π/2 keeps
    // m·π/2 exact over the whole fast range.
    const D magic = splat<D> (roundingMagic);
    D scaled = x * 3.18309886183790671538e-01;
    if (cosine)
        scaled = scaled + 0.5;
    const D t = scaled + magic;
    const D j = t - magic;
    D m = j + j;
    if (cosine)
        m = m - 1.0;
    const D r = (x - m * 1.57079632673412561417e+00) - m * 6.07710050650619224932e-11;

    // sin on |r| <= π/2 by its series to r^13: the remainder stays below 1e-9.
    const D z = r * r;
    static constexpr double coefficients[] = { -1.0 / 39916800.0, 1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0 };
    D p = splat<D> (1.0 / 6227020800.0);
    for (const double c : coefficients)
        p = p * z + c;
    const D sinR = r + (r * z) * p;

    // Odd j (the low bit of t) flips the sign.
    return (D) ((I) sinR ^ (((I) t & 1) << 63));
}

/** tanh(x) for |x| <= 20 (beyond, the float result is ±1). */
template <typename D, typename I>
TAVRIX_VECTOR_MATH_INLINE D tanhDouble (D x)
{
    const I signBit = splat<I> ((long long) (1ULL << 63));
    const D a = (D) ((I) x & ~signBit);
    const D e = expDouble<D, I> (a + a);
    const D one = splat<D> (1.0);
    const D t = one - splat<D> (2.0) / (e + one);
    const I signedT = (I) t | ((I) x & signBit);
    // Near zero tanh(x) rounds to x, where the form above would cancel.
    const I tiny = (I) (a < splat<D> (1.0 / 8192.0));
    return (D) (((I) x & tiny) | (signedT & ~tiny));
}

/** Runs `kernel` over src a group of 2 × Doubles floats at a time where all of
    them lie in [lo, hi], and `library` element by element elsewhere. A short
    tail is padded to a whole group rather than taking a scalar path, so a
    sample's result never depends on where a block boundary falls. */
template <int Doubles, typename Kernel, typename Library>
TAVRIX_VECTOR_MATH_INLINE void mapFloats (const float* src, float* dst, int n, float lo, float hi, Kernel kernel, Library library)
{
    using L = Lanes<Doubles>;
    using D = typename L::D;
    using F = typename L::F;
    using H = typename L::H;
    using M = typename L::M;
    constexpr int group = 2 * Doubles;

    const auto run = [&] (const float* in, float* out)
    {
        F x;
        std::memcpy (&x, in, sizeof x);
        const M inside = (M) (x >= lo) & (M) (x <= hi);
        int insideCount = 0;
        for (int j = 0; j < group; ++j)
            insideCount -= inside[j];

        if (insideCount != group)
        {
            for (int j = 0; j < group; ++j)
                out[j] = (in[j] >= lo && in[j] <= hi) ? (float) kernel (splat<D> ((double) in[j]))[0] : library (in[j]);
            return;
        }

        H low, high;
        std::memcpy (&low, in, sizeof low);
        std::memcpy (&high, in + Doubles, sizeof high);
        const H lowResult = __builtin_convertvector(kernel (__builtin_convertvector(low, D)), H);
        const H highResult = __builtin_convertvector(kernel (__builtin_convertvector(high, D)), H);
        std::memcpy (out, &lowResult, sizeof lowResult);
        std::memcpy (out + Doubles, &highResult, sizeof highResult);
    };

    int i = 0;
    for (; i + group <= n; i += group)
        run (src + i, dst + i);

    if (i < n)
    {
        float in[group] = {}, out[group];
        std::memcpy (in, src + i, (std::size_t) (n - i) * sizeof (float));
        run (in, out);
        std::memcpy (dst + i, out, (std::size_t) (n - i) * sizeof (float));
    }
}

/** The four element-wise functions at one vector width. */
template <int Doubles>
struct VectorMathAt
{
    using D = typename Lanes<Doubles>::D;
    using I = typename Lanes<Doubles>::I;

    template <typename Library>
    static void exp (const float* src, float* dst, int n, Library library)
    {
        // Results stay normal floats inside this range.
        mapFloats<Doubles> (
            src, dst, n, -87.0f, 88.0f, [] (D x)
            { return expDouble<D, I> (x); },
            library);
    }

    template <typename Library>
    static void sin (const float* src, float* dst, int n, Library library)
    {
        mapFloats<Doubles> (
            src, dst, n, -65536.0f, 65536.0f, [] (D x)
            { return sinCosDouble<D, I> (x, false); },
            library);
    }

    template <typename Library>
    static void cos (const float* src, float* dst, int n, Library library)
    {
        mapFloats<Doubles> (
            src, dst, n, -65536.0f, 65536.0f, [] (D x)
            { return sinCosDouble<D, I> (x, true); },
            library);
    }

    template <typename Library>
    static void tanh (const float* src, float* dst, int n, Library library)
    {
        mapFloats<Doubles> (
            src, dst, n, -20.0f, 20.0f, [] (D x)
            { return tanhDouble<D, I> (x); },
            library);
    }
};
} // namespace
