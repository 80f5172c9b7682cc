/*
 * Reads a DelayBuffer at per-sample fractional delays. It uses either interpolateTable over
 * precomputed positions or four-point cubic interpolation in AVX2, SSE2 or scalar code, chosen at
 * run time. Each path converts a delay to samples, clamps it with clampedDelay and reads 64
 * samples behind readPos plus the sample's offset. Afterwards readPos advances by n, keeping the
 * reads in step with the block-wise writes.
 */
#include "DelayReader.h"

#include "CpuDispatch.h"
#include "DelayReaderAvx2.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define TAVRIX_DELAY_READER_SSE2 1
#else
#define TAVRIX_DELAY_READER_SSE2 0
#endif

DelayReader::DelayReader (float rate) : positions (createSampleBuffer()), sampleRate (rate) {}

DelayReader::~DelayReader() { freeSampleBuffer (positions); }

void DelayReader::read (const float* delays, float* out, const DelayBuffer& buffer, int n, float toSeconds)
{
    if (n <= 0 || ! buffer.allocated)
        return;

    const int length = buffer.length;

    // Non-cubic modes first work out every position and then interpolate them in one table pass
    // over the whole buffer, guards included.
    if (interpolation != cubic)
    {
        float* p = positions.data;
        for (int i = 0; i < n; ++i)
        {
            // Position = readPos - delay - (64 - i), raised by length when it falls below the
            // guards. For example, readPos 100, delay 10.5 and i 0 give 25.5.
            p[i] = (float) readPos - (clampedDelay (delays[i], toSeconds, length, n) + (64.0f - (float) i));
            if (p[i] < 4.0f)
                p[i] += (float) length;
        }
        interpolateTable (p, buffer.data, (std::uint64_t) buffer.capacity, out, n);
    }
    else
    {
        readCubic (delays, toSeconds, out, buffer, n);
    }

    // readPos wraps at length, whichever path ran.
    readPos = (readPos + n) % length;
}

float DelayReader::readCubicSample (const float* delays, float toSeconds, const DelayBuffer& buffer, int n, int i) const
{
    const float* data = buffer.data;
    const int last = buffer.capacity - 1;
    const float d = clampedDelay (delays[i], toSeconds, buffer.length, n);
    // The clamp keeps d finite, so the integer conversion is the truncation.
    const int k = (int) d;
    const float f = d - (float) k;

    // The newest tap sits at readPos + i - 64 minus the whole delay. For example, readPos 200, i 3
    // and d 20.25 give k 20, f 0.25 and p 119.
    int p = readPos + i - k - 64;
    if (p < 4)
        p += buffer.length;

    // Whole-sample taps at p .. p - 3; only a clamped extreme reaches past
    // the stored samples, where the lookup holds the end value (data[0] below).
    float x0, x1, x2, x3;
    // The usual case: all four taps lie in 0..last, so no per-tap clamp is needed.
    if (p >= 3 && p <= last)
    {
        x0 = data[p];
        x1 = data[p - 1];
        x2 = data[p - 2];
        x3 = data[p - 3];
    }
    else
    {
        x0 = data[std::clamp (p, 0, last)];
        x1 = data[std::clamp (p - 1, 0, last)];
        x2 = data[std::clamp (p - 2, 0, last)];
        x3 = data[std::clamp (p - 3, 0, last)];
    }

    // x1 + f·((x2 - x1) - (1 - f)/6 · ((x3 - x0 - 3(x2 - x1))·f + (2·x0 - 3·x1 + x3)))
    const float weight = f * -0.1666667f + 0.1666667f;
    const float step = x2 - x1;
    float sum = (x3 - x0 - 3.0f * step) * f;
    sum += 2.0f * x0 + x3 - 3.0f * x1;
    sum *= weight;
    return (step - sum) * f + x1;
}

void DelayReader::readCubic (const float* delays, float toSeconds, float* out, const DelayBuffer& buffer, int n) const
{
    int i = 0;

    // Each path starts where the previous one stopped. The AVX2 routine returns how many samples
    // it did, SSE2 continues in groups of four, and the scalar loop finishes the rest.
    [[maybe_unused]] const auto path = CpuDispatch::activePath();

#if TAVRIX_HAS_AVX2_PATHS
    if (path == CpuDispatch::Path::avx2)
        i = DelayReaderAvx2::readCubic (delays, out, n, { buffer.data, buffer.capacity, buffer.length, readPos, toSeconds, sampleRate, minimumDelay });
#endif

#if TAVRIX_DELAY_READER_SSE2
    if (path != CpuDispatch::Path::portable)
    {
        // readCubicSample four at a time, operation for operation, so the samples are
        // the same; a group with a tap outside the stored samples goes the scalar way.
        const float* data = buffer.data;
        const __m128 scale = _mm_set1_ps (toSeconds);
        const __m128 rate = _mm_set1_ps (sampleRate);
        const __m128 lowest = _mm_set1_ps (minimumDelay);
        // The delay in samples is clamped to minimumDelay .. length - n, the same bounds as the
        // scalar path.
        const __m128 highest = _mm_set1_ps ((float) (buffer.length - n));
        const __m128i wrapBelow = _mm_set1_epi32 (4);
        const __m128i length = _mm_set1_epi32 (buffer.length);
        const __m128i firstValid = _mm_set1_epi32 (2);
        const __m128i pastLast = _mm_set1_epi32 (buffer.capacity);
        const __m128 sixth = _mm_set1_ps (0.1666667f), minusSixth = _mm_set1_ps (-0.1666667f);
        const __m128 two = _mm_set1_ps (2.0f), three = _mm_set1_ps (3.0f);

        for (; i + 4 <= n; i += 4)
        {
            // maxps gives the lower bound for NaN as the scalar clamp does.
            const __m128 d = _mm_min_ps (_mm_max_ps (_mm_mul_ps (_mm_mul_ps (_mm_loadu_ps (delays + i), scale), rate), lowest), highest);
            const __m128i k = _mm_cvttps_epi32 (d);
            const __m128 f = _mm_sub_ps (d, _mm_cvtepi32_ps (k));

            // Lane j uses readPos + i + j - 64 minus its whole delay, the same base as
            // readCubicSample.
            __m128i p = _mm_sub_epi32 (_mm_setr_epi32 (readPos + i - 64, readPos + i - 63, readPos + i - 62, readPos + i - 61), k);
            // Adds length in the lanes below 4, as the scalar wrap does.
            p = _mm_add_epi32 (p, _mm_and_si128 (_mm_cmplt_epi32 (p, wrapBelow), length));

            // A lane is inside when p is 3..capacity-1, so the load of p-3..p stays in the buffer.
            // If any lane is outside, the whole group goes the scalar way.
            const __m128i inside = _mm_and_si128 (_mm_cmpgt_epi32 (p, firstValid), _mm_cmplt_epi32 (p, pastLast));
            if (_mm_movemask_epi8 (inside) != 0xffff)
            {
                for (int j = i; j < i + 4; ++j)
                    out[j] = readCubicSample (delays, toSeconds, buffer, n, j);
                continue;
            }

            alignas (16) int at[4];
            _mm_store_si128 (reinterpret_cast<__m128i*> (at), p);

            // Each load holds {x3, x2, x1, x0} of one sample; the transpose gives one tap per vector.
            __m128 x3 = _mm_loadu_ps (data + at[0] - 3);
            __m128 x2 = _mm_loadu_ps (data + at[1] - 3);
            __m128 x1 = _mm_loadu_ps (data + at[2] - 3);
            __m128 x0 = _mm_loadu_ps (data + at[3] - 3);
            _MM_TRANSPOSE4_PS (x3, x2, x1, x0);

            // The same weight, step and sum as readCubicSample, in the same order, so each lane
            // rounds the same way.
            const __m128 weight = _mm_add_ps (_mm_mul_ps (f, minusSixth), sixth);
            const __m128 step = _mm_sub_ps (x2, x1);
            __m128 sum = _mm_mul_ps (_mm_sub_ps (_mm_sub_ps (x3, x0), _mm_mul_ps (three, step)), f);
            sum = _mm_add_ps (sum, _mm_sub_ps (_mm_add_ps (_mm_mul_ps (two, x0), x3), _mm_mul_ps (three, x1)));
            sum = _mm_mul_ps (sum, weight);
            _mm_storeu_ps (out + i, _mm_add_ps (_mm_mul_ps (_mm_sub_ps (step, sum), f), x1));
        }
    }
#endif

    // Handles the tail left by the vector paths, or the whole block on the portable path.
    for (; i < n; ++i)
        out[i] = readCubicSample (delays, toSeconds, buffer, n, i);
}
