/*
 * Converts whole arrays in place between normalised 0..1 positions and plain values for
 * log-frequency, cubic and bipolar cubic ranges. The non-bipolar pairs clamp their input range
 * first. Powers go through vectorPow with exponent vectors of 3 or 1/3, built once at load.
 */
#include "ParameterConversions.h"

#include "../../platform/ipp/IppStandIn.h"
#include "VectorOperations.h"

#include <algorithm>
#include <iterator>

namespace
{
// vectorPow reads one exponent per element from these 4096-entry vectors, so one call here covers
// at most 4096 values.
constexpr int exponentBufferSize = 4096;
constexpr float smallestNormalFloat = 1.1754944e-38f;

// Process-wide exponent vectors for the vector power function: built once
// at load time, read-only afterwards, freed at static destruction.
struct ExponentBuffers
{
    ExponentBuffers()
    {
        std::fill (std::begin (cube), std::end (cube), 3.0f);
        std::fill (std::begin (cubeRoot), std::end (cubeRoot), 1.0f / 3.0f);
    }

    float cube[exponentBufferSize];
    float cubeRoot[exponentBufferSize];
};

const ExponentBuffers exponents;

void clampAll (float* values, int count, float lo, float hi)
{
    // Values below lo are raised to lo first, then values above hi are lowered to hi.
    ippsThreshold_32f_I (values, count, lo, ippCmpLess);
    ippsThreshold_32f_I (values, count, hi, ippCmpGreater);
}
} // namespace

void logFrequencyFromNormalised (float min, float max, float* values, int count)
{
    const float lowNote = frequencyToNote (min);
    const float highNote = frequencyToNote (max);
    clampAll (values, count, 0.0f, 1.0f);
    // The normalised value moves linearly between the notes for min and max, then is turned back
    // into a frequency.
    ippsMulC_32f (values, highNote - lowNote, values, count);
    ippsAddC_32f_I (lowNote, values, count);
    noteToFrequencyInPlace (values, count);
}

void logFrequencyToNormalised (float min, float max, float* values, int count)
{
    const float lowNote = frequencyToNote (min);
    const float highNote = frequencyToNote (max);
    clampAll (values, count, min, max);
    frequencyToNoteInPlace (values, count);
    ippsAddC_32f_I (-lowNote, values, count);
    ippsDivC_32f (values, highNote - lowNote, values, count);
}

void cubicFromNormalised (float min, float max, float* values, int count)
{
    clampAll (values, count, 0.0f, 1.0f);
    // Cubing bends the low end: 0.5 on a 0..1000 range becomes 0.125 and so 125.
    vectorPow (values, exponents.cube, values, count);
    ippsMulC_32f (values, max - min, values, count);
    ippsAddC_32f_I (min, values, count);
}

void cubicToNormalised (float min, float max, float* values, int count)
{
    clampAll (values, count, min, max);
    ippsAddC_32f_I (-min, values, count);
    ippsDivC_32f (values, max - min, values, count);
    // This reverses the cubic mapping, so 125 on 0..1000 becomes 0.125 and then 0.5.
    vectorPow (values, exponents.cubeRoot, values, count);
}

void bipolarCubicFromNormalised (float, float max, float* values, int count)
{
    // min is unused and nothing is clamped. 0..1 maps to -1..1, is cubed and scaled to ±max, so
    // 0.75 gives 0.125 × max.
    ippsMulC_32f (values, 2.0f, values, count);
    ippsAddC_32f_I (-1.0f, values, count);
    vectorPow (values, exponents.cube, values, count);
    ippsMulC_32f (values, max, values, count);
}

void bipolarCubicToNormalised (float, float max, float* values, int count)
{
    // The sign vector lives on this call's stack, chunk by chunk, so overlapping
    // calls from several threads never share scratch memory.
    constexpr int chunkSize = 256;
    float sign[chunkSize];

    // Each chunk of up to 256 values is divided by max, has the cube root of its magnitude taken
    // with the sign restored, and is mapped back to 0..1. For example, -0.125 × max gives -0.5 and
    // then 0.25.
    for (int start = 0; start < count; start += chunkSize)
    {
        const int n = std::min (chunkSize, count - start);
        float* v = values + start;
        ippsDivC_32f (v, max, v, n);
        vectorSign (v, 0.0f, 1.0f, sign, n);
        ippsAbs_32f (v, v, n);
        vectorPow (v, exponents.cubeRoot, v, n);
        ippsMul_32f (sign, v, v, n);
        ippsAddC_32f_I (1.0f, v, n);
        ippsMulC_32f (v, 0.5f, v, n);
    }
}
